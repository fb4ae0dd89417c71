// cardscan_screens.cpp: the headless run and result screens.

#include "cli/lib/cardscan_screens.h"

namespace cardscan {

namespace {

// The card view the found corners are scaled onto: the preview's own pixels.
constexpr platform::Size kCardViewSize{960, 720};

}  // namespace

void cardscanRunScreen::startRun(std::shared_ptr<kit::recognitionRun> run, platform::ImageRef photo) {
  run_ = std::move(run);
  run_->getImageData(std::move(photo), kCardViewSize);
}

void cardscanRunScreen::runPreviewStageEnded(bool /*cornersFound*/) {
  run_->recognizeProcess();
  run_->animationDone();  // no warp to animate headless
}

void cardscanRunScreen::runHandOff(const kit::recognizeDictRef& dict) { kit::handOffRecognizedResult(*this, dict); }

}  // namespace cardscan
