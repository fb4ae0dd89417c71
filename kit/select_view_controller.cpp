/*
 * Takes one photo through recognition while showing a progress bar and the card view. setSelectimg
 * starts the run's preview work and viewDidAppear starts the first phase; checkPreviewDone joins
 * the two, whichever order they come in. preViewDone then warps or finishes the card view and
 * schedules the second phase, which calls recognizeProcess after a delay. The run reports back
 * through the run... methods, which do nothing once the screen has left its stack. Delayed work is
 * registered with this screen as target, so it can be cancelled together.
 */
#include "kit/select_view_controller.h"

#include <algorithm>

#include "kit/kit_resources.h"
#include "kit/recognize_failure_alert.h"
#include "platform/foundation/color.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace kit {

namespace {

// The card view's height for a screen W points wide: the 5 : 3 shape of a
// business card, never narrower than 320 x 192.
float CardHeight(double w) { return w <= 320 ? 192.0f : static_cast<float>(w / 320 * 192); }

std::string Describe(const platform::ui::View* view) {
  if (view == nullptr) return "(null)";
  return view->className() + " " + platform::RectToString(view->frame());
}

}  // namespace

namespace {
std::shared_ptr<recognitionEngine>& DefaultEngine() {
  static std::shared_ptr<recognitionEngine> engine;
  return engine;
}
}  // namespace

void SelectViewController::setDefaultEngine(std::shared_ptr<recognitionEngine> engine) {
  DefaultEngine() = std::move(engine);
}

std::shared_ptr<SelectViewController> SelectViewController::Make(std::shared_ptr<recognitionEngine> engine) {
  // The engine is chosen in order: the argument, the registered default, then MakeEngineCalls.
  if (engine == nullptr) engine = DefaultEngine();
  auto screen =
      std::make_shared<SelectViewController>("SelectViewController", globalFunction::recognizeResourceBundle());
  // Shares the screen's own reference count but points at its owner interface, so no second,
  // independent owner of the object arises.
  std::shared_ptr<recognitionRunOwner> owner(screen, static_cast<recognitionRunOwner*>(screen.get()));
  screen->run_ = recognitionRun::Make(engine != nullptr ? std::move(engine) : MakeEngineCalls(), owner);
  screen->alertDelegate_ = std::make_shared<recognizeFailureAlertDelegate>(screen);
  return screen;
}

SelectViewController::SelectViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle)
    : commonUIBaseViewController(std::move(layoutName), std::move(bundle)) {}

SelectViewController::~SelectViewController() {
  // The scheduled lambdas hold weak pointers, but without this they would stay queued for a dead
  // target.
  platform::MainLoop::main().cancelAllForTarget(this);
  platform::DebugLog("select view release");
}

std::weak_ptr<SelectViewController> SelectViewController::weakSelf() {
  return std::static_pointer_cast<SelectViewController>(shared_from_this());
}

bool SelectViewController::hasLeftItsStack() {
  if (!shownOnStack_) return false;  // made and not yet shown: the run goes on
  auto nav = stack_.lock();
  if (nav == nullptr) return true;
  // Being covered is not leaving: with the tips screen pushed on top, this screen is still in the
  // list and its run goes on. A stack that no longer exists counts as left.
  const auto& screens = nav->viewControllers();
  return std::find(screens.begin(), screens.end(), shared_from_this()) == screens.end();
}

void SelectViewController::setSelectimg(platform::ImageRef photo) {
  // Null drops the photo but not the card view, so once a photo has been accepted a later one is
  // still refused.
  if (photo == nullptr) {
    selectimg_ = nullptr;
    return;
  }
  if (seview_ != nullptr) {
    platform::DebugLog("set select image refused: this screen already runs a recognition");
    return;
  }
  selectimg_ = globalFunction::CreateRotateImage(photo);
  const platform::Size screen = platform::ui::MainScreenBounds().size;
  const double w = screen.width;
  const float c = CardHeight(w);
  // Centres the card in the height left after 64 points: on a 375 x 667 screen the card is 225
  // high and y is (667 - 64 - 225) / 2 = 189.
  const float y = static_cast<float>(screen.height - 20 - 44 - c) / 2;
  seview_ = SelectView::Make({{0, y}, {w, c}}, selectimg_);
  // The card view and its delegate are in place before the run starts, as the run's reports lead
  // to both.
  seview_->delegate = std::static_pointer_cast<SelectViewController>(shared_from_this());
  seview_->setIsNeedMask(true);
  run_->getImageData(selectimg_, {w, c});
  platform::DebugLog("set select image");
}

// ---- Appearance ----

void SelectViewController::viewDidLoad() {
  platform::DebugLog("viewDidLoad start");
  platform::ui::NavigationItem& item = navigationItem();
  item.setLeftBarButtonItem(nullptr);
  item.setHidesBackButton(true);
  item.setTitle(RecognizeText("Recognizing"));
  createProgressbar();
  platform::DebugLog("viewDidLoad end");
}

void SelectViewController::viewWillAppear(bool /*animated*/) {
  auto nav = navigationController();
  if (nav != nullptr) {
    nav->setNavigationBarHidden(false, false);
    // Remembered weakly so hasLeftItsStack can still check this stack after the screen has been
    // taken off it.
    stack_ = nav;
    shownOnStack_ = true;
  }
  if (platform::ImageRef pattern = globalFunction::loadRecognizeImage("left_view_bk")) {
    view()->setBackgroundColor(platform::PatternColor(pattern));
  }
  if (seview_ != nullptr) {
    view()->addSubview(seview_);
    // The photo goes in once; a later appearance keeps what the run shows.
    if (!photoShown_) seview_->onMove2Window();
    photoShown_ = true;
  }
  platform::DebugLog("seview " + Describe(seview_.get()) + " in " + Describe(view().get()));
}

void SelectViewController::viewDidAppear(bool /*animated*/) {
  platform::DebugLog("seview " + Describe(seview_.get()) + " in " + Describe(view().get()));
  if (seview_ != nullptr) view()->bringSubviewToFront(seview_.get());
  view()->setNeedsLayout();
  // The screen appears again when the tips screen is popped; the phases must not restart then.
  if (firstPhaseStarted_) return;  // one run per screen
  firstPhaseStarted_ = true;
  startAnimation(RecognizeText("Recognizing"), kFirstPhaseSeconds, kFirstPhase);
}

void SelectViewController::viewDidDisappear(bool /*animated*/) {
  // This also fires when another screen merely covers this one, and the phases must continue in
  // that case.
  if (!hasLeftItsStack()) return;
  // Popped: no more phases; what the run still reports is ignored.
  cancelOperation();
  platform::MainLoop::main().cancelAllForTarget(this);
  platform::DebugLog("run screen left its stack");
}

// ---- Progress ----

void SelectViewController::createProgressbar() {
  // A second call would otherwise add another bar and reset the progress.
  if (progressbar_ != nullptr) return;
  const platform::Size screen = platform::ui::MainScreenBounds().size;
  const float y = static_cast<float>(screen.height - 20 - 44 - 45 - 20);
  progressbar_ = std::make_shared<platform::ui::ProgressBar>(platform::Rect{{3, y}, {screen.width - 6, 45}});
  const platform::EdgeInsets caps{0, 10, 0, 10};
  progressbar_->backgroundImage = globalFunction::loadImage("progress-bg", caps, kResizingModeStretch);
  progressbar_->foregroundImage = globalFunction::loadImage("progress-fg", caps, kResizingModeStretch);
  progressbar_->titlePosition = 0;
  view()->addSubview(progressbar_);
  progressbar_->setProgress(0);
  // Moves a card view that already exists to the middle of the space above the bar. At 375 x 667
  // the bar sits at y 538, so the card goes to (538 - 225) / 2 = 156.5, replacing the 189 from
  // setSelectimg.
  if (seview_ != nullptr) {
    platform::Rect f = seview_->frame();
    f.origin.y = (progressbar_->frame().origin.y - f.size.height) / 2;
    seview_->setFrame(f);
  }
}

void SelectViewController::startAnimation(const std::string& title, double seconds, int phase) {
  // Loading the view runs viewDidLoad, which creates the bar used on the next line.
  view();  // the bar exists once the view is loaded
  progressbar_->setTitle(title);
  progressbar_->setProgress(0);
  dCurrentExpectProgressTime_ = seconds;
  checkPreviewDone(phase);
}

void SelectViewController::checkPreviewDone(int phase) {
  // Starting a phase replaces the old ticker, so two never advance the bar together. A different
  // phase value only records that the preview stage has ended.
  if (phase == kFirstPhase || phase == kSecondPhase) {
    cancelOperation();
    auto self = weakSelf();
    animationTimer_ = platform::MainLoop::main().scheduleRepeating(
        kProgressTick,
        [self] {
          if (auto screen = self.lock()) screen->animationCB();
        },
        this);
  } else {
    processPreviewImageFinished_ = true;
  }
  // The preview-done step runs once both the preview stage has ended and the
  // first phase has begun, whichever comes last.
  if (processPreviewImageFinished_ && animationTimer_ != 0 && (phase == kPreviewStageFinished || phase == kFirstPhase)) {
    preViewDone();
    return;
  }
  // Recognition is not started directly: the second phase's bar runs first, and recognizeProcess
  // follows after kGreyImageDelay.
  if (phase == kSecondPhase) {
    auto self = weakSelf();
    platform::MainLoop::main().postDelayed(
        kGreyImageDelay,
        [self] {
          if (auto screen = self.lock()) screen->recognizeProcess();
        },
        this);
  }
}

void SelectViewController::animationCB() {
  if (progressbar_ == nullptr || dCurrentExpectProgressTime_ <= 0) return;
  // The step depends on the phase's length: for a 10-second phase it is 0.02 a tick.
  const double step = 0.2 / dCurrentExpectProgressTime_;
  double next = progressbar_->progress() + step;
  if (next > 0.9) next += step / 10;  // slower near the end
  // The ticker stops at kProgressCeiling; a full bar is set by updateView or preViewDone when work
  // has really ended.
  progressbar_->setProgress(std::min(next, kProgressCeiling));
}

void SelectViewController::cancelOperation() {
  // Zero means no ticker, and checkPreviewDone relies on that, so the id is cleared along with the
  // timer. Steps queued with postDelayed are not touched here.
  if (animationTimer_ == 0) return;
  platform::MainLoop::main().cancel(animationTimer_);
  animationTimer_ = 0;
}

void SelectViewController::updateView() {
  cancelOperation();
  if (progressbar_ != nullptr) progressbar_->setProgress(1.0);
}

// ---- Preview done, warp and enhancement ----

void SelectViewController::preViewDone() {
  // With corners, animationDone waits for the warp to end; without them there is nothing to warp
  // and it runs at once.
  if (run_->bGetCornerOK()) {
    checkWrapAnimation();
  } else {
    animationDone();
  }
  cancelOperation();
  progressbar_->setProgress(1.0);
  auto self = weakSelf();
  // Leaves the full bar visible for a moment before startAnimation sets it back to 0.
  platform::MainLoop::main().postDelayed(
      kSecondPhaseDelay,
      [self] {
        if (auto screen = self.lock()) {
          screen->startAnimation(RecognizeText("Cuttinging Edges,Enhance"), kSecondPhaseSeconds, kSecondPhase);
        }
      },
      this);
}

void SelectViewController::checkWrapAnimation() {
  // The card view reports its new size within this call, so didCardViewResizeAnimationStop starts
  // the warp before it returns.
  if (seview_ != nullptr) seview_->setImageCardViewSize();
}

void SelectViewController::didCardViewResizeAnimationStop(SelectView& /*view*/) {
  // The eight floats are x, y pairs in the order top left, top right, bottom left, bottom right,
  // not clockwise round the card.
  const std::array<float, 8>& v = run_->viewCorners();
  startWrapAnimation({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]});
}

void SelectViewController::startWrapAnimation(platform::Point topLeft, platform::Point topRight,
                                              platform::Point bottomLeft, platform::Point bottomRight) {
  if (seview_ == nullptr || seview_->dhWrapView == nullptr) return;
  DHWarpView& warp = *seview_->dhWrapView;
  // All four corners are set before warp(), which takes no arguments.
  warp.topLeft = topLeft;
  warp.topRight = topRight;
  warp.bottomLeft = bottomLeft;
  warp.bottomRight = bottomRight;
  warp.warp();
}

void SelectViewController::didAnimationStop(SelectView& /*view*/) {
  if (hasLeftItsStack()) return;
  animationDone();
}

void SelectViewController::animationDone() {
  // The run is told first, because onEnhanceImageDone asks it whether the warp is done.
  run_->animationDone();
  onEnhanceImageDone();
}

void SelectViewController::onEnhanceImageDone() {
  const platform::ImageRef& card = run_->savedEnhanceImage();
  // Called both when the warp ends and when the enhanced card is ready. The earlier call finds one
  // condition unmet and returns; the later one shows the card.
  if (!run_->bWrapAnimationDone() || card == nullptr || seview_ == nullptr || seview_->dhWrapView == nullptr) return;
  platform::ui::Layer& layer = seview_->dhWrapView->layer();
  // Resets the layer's transform so the enhanced card is drawn flat, not distorted by the warp.
  layer.setTransform(platform::Transform3DIdentity());
  layer.setContents(card);
}

void SelectViewController::recognizeProcess() {
  // The delayed call may come after the screen was popped, and no recognition should start then.
  if (hasLeftItsStack()) return;
  run_->recognizeProcess();
}

void SelectViewController::back() {
  // Goes to the stack's first screen, unlike the alert's Retake, which pops just one.
  if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

// ---- What the run reports ----

void SelectViewController::runPreviewStageEnded(bool /*cornersFound*/) {
  if (hasLeftItsStack()) return;
  // The corner result is not passed on; preViewDone asks the run for it.
  checkPreviewDone(kPreviewStageFinished);
}

void SelectViewController::runEngineReturned() {
  if (hasLeftItsStack()) return;
  // Stops the ticker and fills the bar, whether the run then hands off a result or fails.
  updateView();
}

void SelectViewController::runEnhancedCardReady(const platform::ImageRef& /*card*/) {
  if (hasLeftItsStack()) return;
  onEnhanceImageDone();
}

void SelectViewController::runHandOff(const recognizeDictRef& dict) {
  if (hasLeftItsStack()) return;
  handOffRecognizedResult(*this, dict);
}

void SelectViewController::runFailed(recognitionFailure /*why*/) {
  if (hasLeftItsStack()) return;
  updateView();
  // The alert gets the delegate weakly, so the screen's alertDelegate_ is what keeps the buttons
  // working.
  failureAlert_ = showrecognizeResult(alertDelegate_);
}

}  // namespace kit
