// card_recognition.cpp: cardscan's headless run of the kit's capture flow.

#include "cli/lib/card_recognition.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>

#include "cli/lib/card_recognition_framing.h"
#include "cli/lib/cardscan_screens.h"
#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "kit/recognition_engine.h"
#include "kit/recognition_run.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen_transition.h"

namespace cardscan {

namespace {

// Real seconds a run may take before cardscan gives up on it.
constexpr double kRunTimeoutSeconds = 600;

// Sends what the engine writes to standard output elsewhere while it lives,
// so that standard output carries only cardscan's JSON; the debug log is
// echoed only when verbose.
class EngineOutputRedirect {
 public:
  explicit EngineOutputRedirect(bool verbose) : echo_(platform::DebugLogEcho()) {
    platform::SetDebugLogEcho(verbose);
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int target = verbose ? dup(STDERR_FILENO) : open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && target >= 0) dup2(target, STDOUT_FILENO);
    if (target >= 0) close(target);
  }
  ~EngineOutputRedirect() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
    platform::SetDebugLogEcho(echo_);
  }
  EngineOutputRedirect(const EngineOutputRedirect&) = delete;
  EngineOutputRedirect& operator=(const EngineOutputRedirect&) = delete;

 private:
  int saved_ = -1;
  bool echo_;
};

// The caller's world around the run: its navigation stack holding the run
// screen, the result screen the kit hands off to, and the main loop on a
// virtual clock so that the stack's transitions end without waiting. The
// kit's run state and the caller's clock are put back afterwards.
class HeadlessStack {
 public:
  HeadlessStack()
      : settings_(kit::globalResource::shareInstance()),
        savedBack_(settings_->backController()),
        savedResult_(settings_->showResultController()),
        virtualClock_(platform::MainLoop::main().usesVirtualClock()) {
    platform::MainLoop::main().useVirtualClock(true);
    runScreen = std::make_shared<cardscanRunScreen>();
    resultScreen = std::make_shared<cardscanResultScreen>();
    nav = std::make_shared<platform::ui::NavigationController>();
    nav->pushViewController(runScreen, false);
    settings_->setBackController(nullptr);
    settings_->setShowResultController(resultScreen);
  }
  ~HeadlessStack() {
    settings_->setBackController(savedBack_);
    settings_->setShowResultController(savedResult_);
    platform::MainLoop::main().useVirtualClock(virtualClock_);
  }
  HeadlessStack(const HeadlessStack&) = delete;
  HeadlessStack& operator=(const HeadlessStack&) = delete;

  // Drives the loop until the run has ended and the stack has settled.
  bool RunToEnd() {
    return platform::MainLoop::main().runUntilAdvancing(
        [this] { return runScreen->ended() && !platform::ui::IsScreenTransitionRunning(); }, kRunTimeoutSeconds);
  }

  std::shared_ptr<cardscanRunScreen> runScreen;
  std::shared_ptr<cardscanResultScreen> resultScreen;
  std::shared_ptr<platform::ui::NavigationController> nav;

 private:
  std::shared_ptr<kit::globalResource> settings_;
  platform::ui::ViewControllerRef savedBack_;
  platform::ui::ViewControllerRef savedResult_;
  bool virtualClock_;
};

// The engine as the run reaches it, except for the run's corner search on
// the framing's preview: when the framing's own search of that preview was
// the engine's latest, its answer is given again instead of searching twice
// (the engine still holds those corners for the warp).
class FramedEngine : public kit::recognitionEngine {
 public:
  FramedEngine(std::shared_ptr<kit::recognitionEngine> engine, std::shared_ptr<const CardFraming> framing)
      : engine_(std::move(engine)), framing_(std::move(framing)) {}
  int DetectCardCorners(const uint8_t* preview, int* rows, int* cols, engine::cardCornerPoints* corners) override {
    if (framing_->searchedLast && !answered_.exchange(true)) {
      *corners = framing_->corners;
      return framing_->searchResult;
    }
    return engine_->DetectCardCorners(preview, rows, cols, corners);
  }
  int EnhanceCardImage(uint8_t* image, int rows, int cols, const engine::cardCornerPoints* corners) override {
    return engine_->EnhanceCardImage(image, rows, cols, corners);
  }
  int EngineInit() override { return engine_->EngineInit(); }
  int EngineRecognize(uint8_t* gray, int rows, int cols) override { return engine_->EngineRecognize(gray, rows, cols); }
  std::u16string EngineGetFieldText(int i) override { return engine_->EngineGetFieldText(i); }
  int EngineGetFieldType(int i) override { return engine_->EngineGetFieldType(i); }
  kit::FieldImage EngineGetFieldImage(int i) override { return engine_->EngineGetFieldImage(i); }
  void EngineRelease() override { engine_->EngineRelease(); }
  int TextOrientation() override { return engine_->TextOrientation(); }

 private:
  std::shared_ptr<kit::recognitionEngine> engine_;
  std::shared_ptr<const CardFraming> framing_;
  std::atomic<bool> answered_{false};
};

std::string FailureText(kit::recognitionFailure why, bool cornersFound) {
  switch (why) {
    case kit::recognitionFailure::kGreyImage:
      return "the photo could not be converted for the engine";
    case kit::recognitionFailure::kEngineInit:
      return "the recognition engine could not be initialised";
    case kit::recognitionFailure::kNoSlots:
      return cornersFound ? "no card text could be recognised"
                          : "no card found in the photo and no card text could be recognised";
    case kit::recognitionFailure::kException:
      return "the recognition engine failed while reading the card";
    case kit::recognitionFailure::kNone:
      break;
  }
  return "the recognition did not finish";
}

}  // namespace

CardFields RecognizeCardPhoto(const platform::ImageRef& photo, bool verbose, bool enhancedCard) {
  CardFields result;
  EngineOutputRedirect redirect(verbose);
  // The framing's searches come first; the run's own search of the chosen
  // preview leaves the engine holding the corners the grey image needs.
  auto framing = std::make_shared<CardFraming>(FrameCardPhoto(kit::globalFunction::CreateRotateImage(photo)));
  if (framing->blank) {
    // What the run ends with on a bare surface, without its grey image and
    // recognition: the preview's search answer and no text.
    result.cornersFound = framing->searchResult == 1;
    result.error = FailureText(kit::recognitionFailure::kNoSlots, result.cornersFound);
    return result;
  }
  HeadlessStack stack;
  auto run = kit::recognitionRun::Make(std::make_shared<FramedEngine>(kit::MakeEngineCalls(), framing),
                                       stack.runScreen);
  run->setPreviewMaker([framing](const platform::Image&) { return std::move(framing->preview); });
  run->setGreyImageMaker([framing](const platform::Image&) { return MakeFramedGreyImage(*framing); });
  run->setEnhancement(enhancedCard);
  stack.runScreen->startRun(run, framing->source);
  const bool ended = stack.RunToEnd();

  result.cornersFound = run->bGetCornerOK();
  result.slotCount = run->slotCount();
  result.upsideDown = run->upsideDown();
  const kit::recognizeDictRef& dict = stack.resultScreen->recognizedData();
  if (!ended || run->bCardRecognizeFail() || dict == nullptr) {
    result.error = FailureText(ended ? run->failure() : kit::recognitionFailure::kNone, result.cornersFound);
    return result;
  }
  for (const auto& [code, pairs] : dict->fields()) {
    for (const kit::cardPairRef& pair : pairs) result.fields[code].push_back(pair->strText());
  }
  result.upsideDown = dict->upsideDown().value_or(false);
  result.dict = dict;
  result.recognised = true;
  return result;
}

}  // namespace cardscan
