// The screens of cardscan's headless capture flow: the run screen that owns
// the recognition run, and the result screen the run's dictionary is handed
// to, as a caller of the kit would have them on its navigation stack.
#pragma once

#include <memory>

#include "kit/common_ui_base_view_controller.h"
#include "kit/recognition_run.h"
#include "kit/recognize_dict.h"
#include "platform/ui/view_controller.h"

namespace cardscan {

// The run screen without its views: it starts the run, begins the second
// phase as soon as the preview stage ends and, having no warp to show, says
// at once that the warp ended; a successful run's dictionary is handed to the
// result screen, a failure is kept for the caller (no alert headless).
class cardscanRunScreen : public kit::commonUIBaseViewController, public kit::recognitionRunOwner {
 public:
  std::string className() const override { return "cardscanRunScreen"; }

  // Runs `run` on `photo` (CreateRotateImage's result); its reports arrive
  // on the main loop. REQUIRES: the run reports to this screen.
  void startRun(std::shared_ptr<kit::recognitionRun> run, platform::ImageRef photo);
  const std::shared_ptr<kit::recognitionRun>& run() const { return run_; }
  // The run has reported its hand-off or failure.
  bool ended() const { return run_ != nullptr && run_->ended(); }

  void runPreviewStageEnded(bool cornersFound) override;
  void runHandOff(const kit::recognizeDictRef& dict) override;

 private:
  std::shared_ptr<kit::recognitionRun> run_;
};

// The result screen: takes the dictionary as handed over and keeps it.
class cardscanResultScreen : public platform::ui::ViewController, public kit::cardSDKProtocol {
 public:
  std::string className() const override { return "cardscanResultScreen"; }
  bool respondsToSetRecognizedData() const override { return true; }
  void setRecognizedData(const kit::recognizeDictRef& dict) override { recognizedData_ = dict; }
  const kit::recognizeDictRef& recognizedData() const { return recognizedData_; }

 private:
  kit::recognizeDictRef recognizedData_;
};

}  // namespace cardscan
