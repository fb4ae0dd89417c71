// recognitionRun: the work behind the run screen for one photographed card.
//
// From the photo (already turned by CreateRotateImage) it runs the strands
// of a recognition and joins them:
//   preview stage   the 960 x 720 preview and the corner search (default queue)
//   grey image      the 2048 x 1536 grey copy of the photo (default queue)
//   worker          the engine on a thread of priority 0.3, building the
//                   recognizeDict
//   enhancement     the straightened 960 x 576 card when corners were found
//                   (low-priority queue)
// and ends with the end test: once the warp (the owner's), the enhancement and
// the recognition have all ended, exactly one hand-off or one failure is
// reported to the owner.
//
// Every method is called on the main thread, every report arrives there, and
// every flag is read and written there only. The run's buffers belong to the
// run; each strand holds the run alive until its report has been delivered,
// so nothing is freed while a strand may still read it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/process_state.h"
#include "kit/recognition_engine.h"
#include "kit/recognize_dict.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace platform {
class WorkerThread;
}  // namespace platform

namespace kit {

// Why a recognition failed.
enum class recognitionFailure {
  kNone,
  kGreyImage,     // the grey image could not be made
  kEngineInit,    // the engine could not be initialised
  kNoSlots,       // the engine recognised nothing
  kException,     // the engine or the field reading threw
};

// What the run tells its owner (the run screen, or a headless caller), on
// the main thread.
class recognitionRunOwner {
 public:
  virtual ~recognitionRunOwner() = default;
  // The preview stage ended; the corners, when found, are in viewCorners.
  virtual void runPreviewStageEnded(bool /*cornersFound*/) {}
  // The engine returned (the progress bar shows 1.0); also sent before a failure.
  virtual void runEngineReturned() {}
  // The enhanced 960 x 576 card is ready to replace the warped photo.
  virtual void runEnhancedCardReady(const platform::ImageRef& /*card*/) {}
  // A successful run: the finished dictionary (keys 18 and 19 set) for the
  // caller's result screen (see handOffRecognizedResult).
  virtual void runHandOff(const recognizeDictRef& /*dict*/) {}
  // A failed run: the failure alert follows.
  virtual void runFailed(recognitionFailure /*why*/) {}
};

class recognitionRun : public std::enable_shared_from_this<recognitionRun> {
 public:
  // The engine the run calls and the owner it reports to (held weakly).
  static std::shared_ptr<recognitionRun> Make(std::shared_ptr<recognitionEngine> engine,
                                              std::weak_ptr<recognitionRunOwner> owner);
  ~recognitionRun();
  recognitionRun(const recognitionRun&) = delete;
  recognitionRun& operator=(const recognitionRun&) = delete;

  // How the engine's inputs are made from the photo: the 960 x 720 preview
  // (MakeEnginePreview) and the 2048 x 1536 grey image (MakeEngineGreyImage)
  // unless a caller makes them its own way. An empty result means it could
  // not be made. Set before getImageData; called on background queues.
  using ImageMaker = std::function<std::vector<uint8_t>(const platform::Image& photo)>;
  void setPreviewMaker(ImageMaker maker) { previewMaker_ = std::move(maker); }
  void setGreyImageMaker(ImageMaker maker) { greyImageMaker_ = std::move(maker); }

  // Whether the enhancement runs when corners were found (default true).
  // A caller that never shows the card turns it off: the hand-off's card
  // image is then the photo itself, as when no corners were found. Set
  // before recognizeProcess.
  void setEnhancement(bool on) { enhancement_ = on; }

  // Keeps the photo (nullptr clears it) and starts the preview stage; the
  // corners found are scaled onto a card view of cardViewSize points.
  void getImageData(platform::ImageRef photo, platform::Size cardViewSize);
  // The owner's second progress phase has begun: the grey image is made,
  // then the worker and the enhancement start.
  void recognizeProcess();
  // The owner's warp animation ended (or was skipped): the end test.
  void animationDone();
  // The end test; enhancementEnded 1 marks the enhancement as done.
  void processEnd(int enhancementEnded);
  // The hand-off: keys 18 (the enhanced card, else the photo) and 19 (the
  // card lay upside down), then runHandOff. Run by the end test.
  void SelectViewFinsh();

  // --- What the run holds (main thread).
  const platform::ImageRef& selectimg() const { return selectimg_; }
  // View top-left, top-right, bottom-left, bottom-right, each x then y.
  const std::array<float, 8>& viewCorners() const { return viewCorners_; }
  const engine::cardCornerPoints& cornerBuffer() const { return cornerBuffer_; }
  const platform::ImageRef& savedEnhanceImage() const { return savedEnhanceImage_; }
  const recognizeDictRef& recognizeDict() const { return recognizeDict_; }
  bool processPreviewImageFinished() const { return processPreviewImageFinished_; }
  bool bGetCornerOK() const { return bGetCornerOK_; }
  bool bWrapAnimationDone() const { return bWrapAnimationDone_; }
  bool bEnhanceImageDone() const { return bEnhanceImageDone_; }
  bool bRecognizeFinished() const { return bRecognizeFinished_; }
  bool bCardRecognizeFail() const { return bCardRecognizeFail_; }
  recognitionFailure failure() const { return failure_; }
  // The slot count the engine returned (0 before or without a recognition).
  int slotCount() const { return slotCount_; }
  // The engine's text orientation was 180 after the recognition.
  bool upsideDown() const { return upsideDown_; }
  // The run has reported its hand-off or failure.
  bool ended() const { return ended_; }
  int64_t nRecognizedThreadStartRequirement() const { return startRequests_; }
  bool workerRunning() const { return recognizeThread_ != nullptr; }
  // Bytes of the grey image still held (by the run or its worker).
  size_t greyImageBytes() const { return greyBytes_.load(); }
  // Bytes of the colour preview still held.
  size_t previewBytes() const { return previewRGBData_.size(); }

  // The PNG of a field image (cols wide, rows high, 8-bit grey); nullopt
  // when rows or cols is not positive or the pixels are too few.
  static std::optional<std::vector<uint8_t>> UIImageWithChar(int rows, int cols, const uint8_t* pixels, size_t count);

 private:
  recognitionRun(std::shared_ptr<recognitionEngine> engine, std::weak_ptr<recognitionRunOwner> owner);

  struct Outcome;
  std::shared_ptr<recognitionRunOwner> owner() const { return owner_.lock(); }
  void previewStageEnded(std::vector<uint8_t> preview, bool found, const engine::cardCornerPoints& corners,
                         platform::Size cardViewSize);
  void greyImageReady(std::vector<uint8_t> grey);
  void startRecognizeThread();
  void startEnhanceProcess();
  void recognitionEnded(Outcome outcome);
  static Outcome RecognizedThread(recognitionEngine& engine, std::vector<uint8_t>& grey);

  std::shared_ptr<recognitionEngine> engine_;
  ImageMaker previewMaker_;
  ImageMaker greyImageMaker_;
  std::weak_ptr<recognitionRunOwner> owner_;
  platform::ImageRef selectimg_;
  std::array<float, 8> viewCorners_{};
  engine::cardCornerPoints cornerBuffer_{};
  std::vector<uint8_t> previewRGBData_;
  std::vector<uint8_t> pRawDta_;
  std::atomic<size_t> greyBytes_{0};
  platform::ImageRef savedEnhanceImage_;
  recognizeDictRef recognizeDict_;
  std::shared_ptr<platform::WorkerThread> recognizeThread_;
  int64_t startRequests_ = 0;
  bool processPreviewImageFinished_ = false;
  bool bGetCornerOK_ = false;
  bool bWrapAnimationDone_ = false;
  bool bEnhanceImageDone_ = false;
  bool bRecognizeFinished_ = false;
  bool bCardRecognizeFail_ = false;
  bool ended_ = false;
  recognitionFailure failure_ = recognitionFailure::kNone;
  int slotCount_ = 0;
  bool upsideDown_ = false;
  bool enhancement_ = true;
};

}  // namespace kit
