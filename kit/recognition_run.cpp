/*
 * Takes one photo through corner search, grey conversion, recognition and enhancement; each
 * background step posts its result to the main loop, where the next one is started. getImageData
 * comes first, then recognizeProcess, and the worker needs both the ended preview stage and the
 * grey image. Large buffers are moved from step to step, so each has one holder at a time. The
 * steps meet in processEnd, which reports nothing until animationDone has been called and the
 * enhancement counts as done.
 */
#include "kit/recognition_run.h"

#include <exception>
#include <string>

#include "kit/image_conversions.h"
#include "kit/utf16_text.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/dispatch_queue.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/worker_thread.h"

namespace kit {

namespace {

constexpr double kWorkerPriority = 0.3;
constexpr int kEnhancedRows = 576;  // 960 x 0.6

void OnMain(std::function<void()> work) { platform::MainLoop::main().post(std::move(work)); }

}  // namespace

// What the worker hands back to the main thread.
struct recognitionRun::Outcome {
  recognitionFailure failure = recognitionFailure::kNone;
  int slotCount = 0;
  bool upsideDown = false;
  // Null unless the engine returned at least one slot and reading the slots threw nothing.
  recognizeDictRef dict;
};

std::shared_ptr<recognitionRun> recognitionRun::Make(std::shared_ptr<recognitionEngine> engine,
                                                     std::weak_ptr<recognitionRunOwner> owner) {
  // The constructor is private, so std::make_shared cannot reach it. The run has to live in a
  // shared_ptr because its steps call shared_from_this.
  return std::shared_ptr<recognitionRun>(new recognitionRun(std::move(engine), std::move(owner)));
}

recognitionRun::recognitionRun(std::shared_ptr<recognitionEngine> engine, std::weak_ptr<recognitionRunOwner> owner)
    : engine_(std::move(engine)),
      previewMaker_([](const platform::Image& photo) { return MakeEnginePreview(&photo); }),
      greyImageMaker_([](const platform::Image& photo) { return MakeEngineGreyImage(&photo); }),
      owner_(std::move(owner)) {}

recognitionRun::~recognitionRun() = default;

void recognitionRun::getImageData(platform::ImageRef photo, platform::Size cardViewSize) {
  selectimg_ = std::move(photo);
  // Cleared even when the photo is null; the zeros also stay when no corners are found.
  viewCorners_.fill(0);
  if (selectimg_ == nullptr) return;
  auto self = shared_from_this();
  platform::DispatchQueue::Global(platform::QueuePriority::kDefault).async([self, cardViewSize] {
    platform::DebugLog("processPreViewImage, begin ");
    std::vector<uint8_t> preview = self->previewMaker_(*self->selectimg_);
    platform::DebugLog("processPreViewImage, get raw data");
    engine::cardCornerPoints corners{};
    bool found = false;
    // An empty preview skips the search and counts as corners not found.
    if (!preview.empty()) {
      int rows = kEnginePreviewRows;
      int cols = kEnginePreviewCols;
      found = self->engine_->DetectCardCorners(preview.data(), &rows, &cols, &corners) == 1;
      platform::DebugLog("processPreViewImage, get 4 pointer");
    }
    OnMain([self, preview = std::move(preview), found, corners, cardViewSize]() mutable {
      self->previewStageEnded(std::move(preview), found, corners, cardViewSize);
    });
  });
}

void recognitionRun::previewStageEnded(std::vector<uint8_t> preview, bool found,
                                       const engine::cardCornerPoints& corners, platform::Size cardViewSize) {
  bGetCornerOK_ = found;
  if (found) {
    cornerBuffer_ = corners;
    previewRGBData_ = std::move(preview);
    // The corners of the mirrored preview, mirrored back and scaled onto the
    // card view: top-left, top-right, bottom-left, bottom-right.
    const double w = cardViewSize.width;
    const float c = static_cast<float>(cardViewSize.height);
    const float* v = corners.v;
    const int order[4] = {1, 0, 2, 3};  // engine corner shown at each view corner
    for (int k = 0; k < 4; ++k) {
      const int e = order[k];
      // Example with a 320 x 240 card view: for k = 0 the engine corner is e = 1, and a corner at
      // (720, 180) gives x = 320 - 720 * 320 / 960 = 80 and y = 240 * 180 / 720 = 60.
      viewCorners_[2 * k] = static_cast<float>(w - v[2 * e] * w / kEnginePreviewCols);
      viewCorners_[2 * k + 1] = c * v[2 * e + 1] / kEnginePreviewRows;
    }
  } else {
    platform::DebugLog("find transform four conner points failed!!!");
  }
  // Requested whether or not corners were found, since the recognition does not use them. If the
  // grey image arrived first, this is the request that starts the worker.
  startRecognizeThread();
  processPreviewImageFinished_ = true;
  if (auto o = owner()) o->runPreviewStageEnded(found);
}

void recognitionRun::recognizeProcess() {
  if (selectimg_ == nullptr) return;
  auto self = shared_from_this();
  platform::DispatchQueue::Global(platform::QueuePriority::kDefault).async([self] {
    platform::DebugLogf("image.imageOrientation = %d", static_cast<int>(self->selectimg_->orientation()));
    std::vector<uint8_t> grey = self->greyImageMaker_(*self->selectimg_);
    OnMain([self, grey = std::move(grey)]() mutable { self->greyImageReady(std::move(grey)); });
  });
}

void recognitionRun::greyImageReady(std::vector<uint8_t> grey) {
  if (grey.empty()) {
    // Neither the worker nor the enhancement can run: a failed recognition
    // whose enhancement counts as done, so the failure follows the warp.
    platform::DebugLog("Failed to create bitmap!");
    previewRGBData_ = {};
    failure_ = recognitionFailure::kGreyImage;
    bCardRecognizeFail_ = true;
    bRecognizeFinished_ = false;
    processEnd(1);
    return;
  }
  pRawDta_ = std::move(grey);
  // Counted apart from pRawDta_ because the buffer moves into the worker while its bytes are still
  // held; atomic because the worker sets it to 0.
  greyBytes_ = pRawDta_.size();
  startRecognizeThread();
  startEnhanceProcess();
}

void recognitionRun::startRecognizeThread() {
  // Preview stage first: its request sees before = 0 and returns, then the grey image's sees 1 and
  // starts the worker. Grey image first: its request sees 0 and leaves pRawDta_ in place for the
  // preview stage's request to use.
  const int64_t before = startRequests_++;
  // The first request (the preview stage's) only counts; one worker runs at
  // a time, and each grey image gets one.
  if (before < 1 || recognizeThread_ != nullptr || pRawDta_.empty()) return;
  auto self = shared_from_this();
  recognizeThread_ = platform::WorkerThread::Start(
      "recognize", kWorkerPriority, [self, grey = std::move(pRawDta_)]() mutable {
        Outcome outcome = RecognizedThread(*self->engine_, grey);
        // Assigning {} empties the vector but may keep its capacity, so shrink_to_fit asks for the
        // memory back before the result is posted.
        grey = {};
        grey.shrink_to_fit();
        self->greyBytes_ = 0;
        platform::DebugLog("end to recognize image");
        // The closure gives up its hold on the run here, so the thread's
        // handle never keeps the run alive.
        OnMain([self = std::move(self), outcome = std::move(outcome)]() mutable {
          self->recognitionEnded(std::move(outcome));
        });
      });
  // An empty pRawDta_ is what stops another request from starting a second worker for the same
  // image once this one has been joined.
  pRawDta_.clear();
}

// Runs on the worker thread and touches no member of the run: everything it learns goes into the
// Outcome, which recognitionEnded applies on the main thread.
recognitionRun::Outcome recognitionRun::RecognizedThread(recognitionEngine& engine, std::vector<uint8_t>& grey) {
  Outcome outcome;
  if (engine.EngineInit() != 1) {
    outcome.failure = recognitionFailure::kEngineInit;
    return outcome;
  }
  platform::DebugLog("init OK");
  try {
    const int n = engine.EngineRecognize(grey.data(), kEngineGreyRows, kEngineGreyCols);
    outcome.slotCount = n;
    // Read before the release and before the slot count is tested, so a result without slots
    // carries it too.
    outcome.upsideDown = engine.TextOrientation() == 180;
    platform::DebugLogf("nField:%d", n);
    if (n < 1) {
      outcome.failure = recognitionFailure::kNoSlots;
    } else {
      auto dict = std::make_shared<kit::recognizeDict>();
      for (int i = 0; i < n; ++i) {
        const std::u16string units = engine.EngineGetFieldText(i);
        const int code = engine.EngineGetFieldType(i);
        // Slots with another code or with empty text are passed over, so slotCount can exceed the
        // number of insertions: 5 slots with one foreign code and one empty text give 3.
        if (!kit::recognizeDict::isFieldKey(code)) continue;
        const std::string text =
            Utf16ToUtf8(reinterpret_cast<const uint16_t*>(units.data()), static_cast<int>(units.size()));
        if (text.empty()) {
          platform::DebugLogf("empty field text, length %d", static_cast<int>(units.size()));
          continue;
        }
        const FieldImage image = engine.EngineGetFieldImage(i);
        platform::DebugLogf("nKey = %d", code);
        // An unusable field image becomes nullopt here, and the text is still inserted.
        dict->insertRecognizedItem(code, text,
                                   UIImageWithChar(image.rows, image.cols, image.pixels.data(), image.pixels.size()));
      }
      outcome.dict = std::move(dict);
      platform::DebugLog("local convert  OK");
    }
  } catch (const std::exception& e) {
    // Keeps the slot count and orientation read so far but no dictionary, so a partly filled one
    // is never handed on. If EngineRecognize itself threw, the count is still 0.
    outcome = Outcome{recognitionFailure::kException, outcome.slotCount, outcome.upsideDown, nullptr};
    platform::DebugLog(std::string("exception happens = ") + e.what());
  } catch (...) {
    outcome = Outcome{recognitionFailure::kException, outcome.slotCount, outcome.upsideDown, nullptr};
    platform::DebugLog("exception happens = unknown exception");
  }
  // Reached from the normal path and from both catch blocks, so a successful EngineInit is
  // followed by a release; a failed one has already returned without it.
  engine.EngineRelease();
  return outcome;
}

void recognitionRun::recognitionEnded(Outcome outcome) {
  if (recognizeThread_ != nullptr) {
    // Posting this call was the worker's last step, so the join waits only for the thread to wind
    // down. Dropping the handle then lets a later grey image start a new worker.
    recognizeThread_->join();
    recognizeThread_ = nullptr;
  }
  slotCount_ = outcome.slotCount;
  upsideDown_ = outcome.upsideDown;
  failure_ = outcome.failure;
  recognizeDict_ = std::move(outcome.dict);
  bCardRecognizeFail_ = failure_ != recognitionFailure::kNone;
  bRecognizeFinished_ = !bCardRecognizeFail_;
  if (auto o = owner()) o->runEngineReturned();
  platform::DebugLogf("recognize card finish,bCardRecognizeFail = %d", bCardRecognizeFail_ ? 1 : 0);
  processEnd(0);
}

void recognitionRun::startEnhanceProcess() {
  // Skipping has to count as done, or the end test would wait for an enhancement that never runs.
  // The corner flag is read only here, so corners found later do not start one.
  if (!enhancement_ || !bGetCornerOK_ || previewRGBData_.empty()) {
    previewRGBData_ = {};
    processEnd(1);
    return;
  }
  bEnhanceImageDone_ = false;
  platform::DebugLog("start enhenceImage");
  auto self = shared_from_this();
  platform::DispatchQueue::Global(platform::QueuePriority::kLow).async(
      [self, buffer = std::move(previewRGBData_), corners = cornerBuffer_]() mutable {
        platform::ImageRef card;
        if (self->engine_->EnhanceCardImage(buffer.data(), kEnginePreviewRows, kEnginePreviewCols, &corners) == 1) {
          // The card fills the start of the buffer, so the rest is cut off, leaving 576 * 960 * 3
          // = 1658880 bytes.
          buffer.resize(static_cast<size_t>(kEnhancedRows) * kEnginePreviewCols * 3);
          revertRGBLineRowDataArr(buffer.data(), kEnhancedRows, kEnginePreviewCols);
          // Takes the width before the height, unlike the two calls above, which take rows first.
          card = convertFromRGBData(buffer, kEnginePreviewCols, kEnhancedRows);
        }
        buffer = {};
        OnMain([self, card = std::move(card)] {
          // Stored before processEnd, which may hand off at once and needs the card by then. A
          // null card makes the hand-off use the photo instead.
          self->savedEnhanceImage_ = card;
          if (card != nullptr) {
            if (auto o = self->owner()) o->runEnhancedCardReady(card);
          }
          self->processEnd(1);
        });
      });
  previewRGBData_.clear();
}

void recognitionRun::animationDone() {
  platform::DebugLogf("animationDone ,bGetCornerOK = %d", bGetCornerOK_ ? 1 : 0);
  bWrapAnimationDone_ = true;
  processEnd(0);
}

// Called as each part ends, in whatever order, so the last one to end makes the report. While the
// worker runs, neither bRecognizeFinished_ nor bCardRecognizeFail_ is set and both branches are
// passed over.
void recognitionRun::processEnd(int enhancementEnded) {
  // Logged before enhancementEnded is applied, so the call that ends the enhancement can still
  // show 0 for it.
  platform::DebugLogf("bWrapAnimationDone = %d,bEnhanceImageDone = %d,bCardRecognizeFail = %d",
                      bWrapAnimationDone_ ? 1 : 0, bEnhanceImageDone_ ? 1 : 0, bCardRecognizeFail_ ? 1 : 0);
  if (enhancementEnded == 1) bEnhanceImageDone_ = true;
  if (!bWrapAnimationDone_ || ended_) return;
  if (bRecognizeFinished_ && bEnhanceImageDone_) {
    SelectViewFinsh();
  } else if (bEnhanceImageDone_ && bCardRecognizeFail_) {
    // Set before the owner is called, so an end test triggered from inside a report returns early.
    ended_ = true;
    auto o = owner();
    // After a worker failure this is the second such report, as recognitionEnded sent the first;
    // after a missing grey image it is the only one.
    if (o != nullptr) o->runEngineReturned();
    if (o != nullptr) o->runFailed(failure_);
  }
}

void recognitionRun::SelectViewFinsh() {
  if (ended_) return;
  ended_ = true;
  // A successful recognition always brings a dictionary; this covers a direct call made before one
  // exists.
  if (recognizeDict_ == nullptr) recognizeDict_ = std::make_shared<kit::recognizeDict>();
  recognizeDict_->setCardImage(savedEnhanceImage_ != nullptr ? savedEnhanceImage_ : selectimg_);
  recognizeDict_->setUpsideDown(upsideDown_);
  if (auto o = owner()) o->runHandOff(recognizeDict_);
}

std::optional<std::vector<uint8_t>> recognitionRun::UIImageWithChar(int rows, int cols, const uint8_t* pixels,
                                                                    size_t count) {
  // The cast widens the product before it is compared with count. Surplus pixels are accepted and
  // ignored.
  if (rows <= 0 || cols <= 0 || pixels == nullptr || count < static_cast<size_t>(rows) * cols) return std::nullopt;
  platform::PixelBuffer buffer = platform::PixelBuffer::Make(cols, rows, platform::PixelFormat::kGrey8);
  std::copy(pixels, pixels + static_cast<size_t>(rows) * cols, buffer.pixels.begin());
  // Tagged as the camera's field crops are (mirrored, a quarter turn); the
  // PNG keeps the pixels as they are.
  const auto tag = cols < rows ? platform::ImageOrientation::kRightMirrored : platform::ImageOrientation::kDownMirrored;
  // The shape alone picks the tag: 200 rows x 30 cols is tagged kRightMirrored, 30 x 200
  // kDownMirrored, and so is a square.
  platform::ImageRef image = platform::Image::Make(std::move(buffer), 1.0, tag);
  // Made for every field of every card: quickly rather than smallest.
  std::vector<uint8_t> png = platform::EncodePng(image.get(), platform::PngEffort::kQuickest);
  if (png.empty()) return std::nullopt;
  return png;
}

}  // namespace kit
