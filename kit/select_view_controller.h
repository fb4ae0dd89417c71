// SelectViewController: the screen on which one photographed card is
// recognised. It shows the photo in a card-shaped view, runs a progress bar
// in two timed phases, animates the perspective correction when the card's
// corners were found, swaps in the enhanced card, and finally hands the
// result to the caller's result screen or shows the failure alert.
//
// The strands of work (preview and corner search, grey image, worker,
// enhancement) and the end test are the run object's (recognition_run.h);
// this screen owns one run, drives it and shows what it reports.
//
// One run per screen: only the first appearance starts the phases; a later
// appearance (a screen above it popped) shows the run's last state. Once
// the screen has left its navigation stack, or has been released, nothing
// the run reports changes anything.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/common_ui_base_view_controller.h"
#include "kit/recognition_engine.h"
#include "kit/recognition_run.h"
#include "kit/select_view.h"
#include "platform/ui/progress_bar.h"

namespace platform::ui {
class NavigationController;
}  // namespace platform::ui

namespace kit {

class alertViewWithScrollMessage;
class recognizeFailureAlertDelegate;

// Progress phases (the argument of checkPreviewDone).
inline constexpr int kPreviewStageFinished = 0;
inline constexpr int kFirstPhase = 1;
inline constexpr int kSecondPhase = 2;
// Expected lengths of the two phases, seconds.
inline constexpr double kFirstPhaseSeconds = 8;
inline constexpr double kSecondPhaseSeconds = 18;
// The progress tick, the pause before the second phase and the delay of
// the grey image after the second phase starts, seconds.
inline constexpr double kProgressTick = 0.1;
inline constexpr double kSecondPhaseDelay = 0.5;
inline constexpr double kGreyImageDelay = 0.01;
// The bar never passes this by itself.
inline constexpr double kProgressCeiling = 0.98;

class SelectViewController : public commonUIBaseViewController,
                             public SelectViewDelegate,
                             public recognitionRunOwner {
 public:
  // The screen from the kit bundle's layout "SelectViewController", with a
  // run over `engine` (nullptr: the engine itself).
  static std::shared_ptr<SelectViewController> Make(std::shared_ptr<recognitionEngine> engine = nullptr);
  // The engine of screens made without one (nullptr: the engine itself);
  // lets a host or a test run the whole kit over another engine.
  static void setDefaultEngine(std::shared_ptr<recognitionEngine> engine);
  SelectViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle);
  ~SelectViewController() override;

  std::string className() const override { return "SelectViewController"; }

  // The photo (turned by CreateRotateImage) in a new card view, and the
  // run's preview stage started. nullptr clears the photo only. The first
  // photo is the run's; a later one is refused (logged).
  void setSelectimg(platform::ImageRef photo);

  // ---- Appearance ----
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // ---- Progress ----
  // The bar under the card view (once), and the card view centred above it.
  void createProgressbar();
  // A phase: the bar titled `title` from 0, expected to last `seconds`.
  void startAnimation(const std::string& title, double seconds, int phase);
  // The gate of the preview-done step and the start of the grey image.
  void checkPreviewDone(int phase);
  // One progress tick.
  void animationCB();
  // Stops the progress tick.
  void cancelOperation();
  // The engine has returned: the tick stops and the bar shows 1.0.
  void updateView();

  // ---- Preview done, warp and enhancement ----
  void preViewDone();
  void checkWrapAnimation();
  void startWrapAnimation(platform::Point topLeft, platform::Point topRight, platform::Point bottomLeft,
                          platform::Point bottomRight);
  // The warp has ended (or was skipped): the end test, then the swap.
  void animationDone();
  // Shows the enhanced card unwarped once both the warp and the enhancement
  // have ended.
  void onEnhanceImageDone();
  void recognizeProcess();

  // Leaves for the stack's root (an action nothing in the kit sends).
  void back();
  void sendImage() {}

  // SelectViewDelegate
  void didAnimationStop(SelectView& view) override;
  void didCardViewResizeAnimationStop(SelectView& view) override;

  // recognitionRunOwner
  void runPreviewStageEnded(bool cornersFound) override;
  void runEngineReturned() override;
  void runEnhancedCardReady(const platform::ImageRef& card) override;
  void runHandOff(const recognizeDictRef& dict) override;
  void runFailed(recognitionFailure why) override;

  // ---- What the screen holds ----
  const platform::ImageRef& selectimg() const { return selectimg_; }
  const std::shared_ptr<SelectView>& seview() const { return seview_; }
  const std::shared_ptr<platform::ui::ProgressBar>& progressbar() const { return progressbar_; }
  const std::shared_ptr<recognitionRun>& run() const { return run_; }
  const recognizeDictRef& recognizeDict() const { return run_->recognizeDict(); }
  double dCurrentExpectProgressTime() const { return dCurrentExpectProgressTime_; }
  bool processPreviewImageFinished() const { return processPreviewImageFinished_; }
  bool animationTimerRunning() const { return animationTimer_ != 0; }
  // The failure alert, once shown.
  const std::shared_ptr<alertViewWithScrollMessage>& failureAlert() const { return failureAlert_; }
  // The screen was shown on a navigation stack and has left it since.
  bool hasLeftItsStack();

 private:
  std::weak_ptr<SelectViewController> weakSelf();

  std::shared_ptr<recognitionRun> run_;
  std::shared_ptr<recognizeFailureAlertDelegate> alertDelegate_;
  std::shared_ptr<alertViewWithScrollMessage> failureAlert_;
  platform::ImageRef selectimg_;
  std::shared_ptr<SelectView> seview_;
  std::shared_ptr<platform::ui::ProgressBar> progressbar_;
  uint64_t animationTimer_ = 0;
  double dCurrentExpectProgressTime_ = 0;
  bool processPreviewImageFinished_ = false;
  bool firstPhaseStarted_ = false;
  bool photoShown_ = false;
  std::weak_ptr<platform::ui::NavigationController> stack_;
  bool shownOnStack_ = false;
};

}  // namespace kit
