// A rendered card taken through the engine's front end (corner search, warp,
// page layout, block mapping, extraction, binarisation, line finding, the
// orientation vote) with the compiled-in model loaded, ready for the first
// recognition pass; and the first pass's reading of it, entry by entry.
// Shared by the first-pass measurement test and the first-pass benchmark.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/model_region.h"
#include "engine/core/process_state.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/block_pipeline.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/line_finding_step.h"
#include "engine/fields/page_layout_step.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/block_mapping.h"
#include "engine/image/card_corners.h"
#include "engine/image/page_geometry.h"
#include "engine/image/warp.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/first_pass.h"
#include "engine/recognition/language_models.h"
#include "engine/recognition/text_orientation.h"
#include "tests/support/card_renderer.h"

namespace testsupport {

// Feature-classifier classes a model needs before Chinese card text can be read.
inline constexpr int kFirstPassTrainedClasses = 77;

class FirstPassCard {
 public:
  FirstPassCard() {
    const uint8_t* a = nullptr;
    const uint8_t* b = nullptr;
    int na = 0, nb = 0;
    if (engine::SplitModelRegion(engine::ModelRegionData(), engine::ModelRegionLength(), &a, &na, &b, &nb) != 1) {
      return;
    }
    image_.resize((static_cast<size_t>(na) + 3) / 4);
    if (engine::DescrambleModel(reinterpret_cast<uint8_t*>(image_.data()), a, na, &imageLength_,
                                engine::kModelCipherPeriod) != 1) {
      return;
    }
    if (engine::LoadLanguageModels(&holder_, reinterpret_cast<uint8_t*>(arena_.data()), engine::kModelArenaBytes, b,
                                   nb) != 1 ||
        holder_ == nullptr) {
      return;
    }
    engine::PublishCharModel(holder_);
    const engine::CharClassifier* c = holder_->models != nullptr ? holder_->models->classifier : nullptr;
    classes_ = c == nullptr ? 0 : c->fine.classCount;
    ok_ = true;
  }
  ~FirstPassCard() {
    if (holder_ != nullptr) engine::ReleaseLanguageModels(holder_);
  }
  FirstPassCard(const FirstPassCard&) = delete;
  FirstPassCard& operator=(const FirstPassCard&) = delete;

  bool Loaded() const { return ok_; }
  bool Trained() const { return ok_ && classes_ >= kFirstPassTrainedClasses; }
  int Classes() const { return classes_; }
  engine::RecognizerContext* Context() { return context_.get(); }

  // The front end on card: returns 1 with the blocks' lines found and turned
  // the way the vote says, or the failing step's negative result.
  int Prepare(const RenderedCard& card) {
    context_ = std::make_unique<engine::RecognizerStorage>();
    engine::RecognizerContext* c = context_.get();
    c->charModelRef = &c->charModel;
    engine::InitFieldKeywords(c);
    if (engine::LoadCharModel(&c->charModel, reinterpret_cast<const uint8_t*>(image_.data()), imageLength_) != 1) {
      return -100;
    }
    std::vector<uint8_t> preview = card.preview;
    int rows = kPreviewRows, cols = kPreviewCols;
    engine::cardCornerPoints corners{};
    engine::DetectCardCorners(preview.data(), &rows, &cols, &corners);
    std::memset(work_.data(), 0, work_.size());
    std::memcpy(work_.data() + engine::kFullPageOffset, card.grey.data(), card.grey.size());
    rows = kPhotoRows;
    cols = kPhotoCols;
    const int warped = engine::NormalizeCardImage(work_.data() + engine::kFullPageOffset, &rows, &cols);
    engine::ResetStoredCardQuad();
    engine::PageLayoutInput input{};
    geometry_ = engine::PageGeometry{};
    const int laid =
        engine::RunPageLayoutStep(c, work_.data(), cols, rows, warped > 0 ? 1 : 0, &geometry_, &input);
    if (laid < 0) return laid;
    const int lines = engine::PrepareBlockLines(c, work_.data() + engine::kFullPageOffset, &geometry_);
    if (lines < 0) return lines;
    c->orientationResult = 0;
    c->cellCount = 0;
    engine::DetectTextOrientation(c);
    const int vote = c->orientationResult;
    if (vote < 0) return -9;
    engine::TextOrientation = vote;
    if (vote == 90 || vote == 180 || vote == 270) {
      const int turned = engine::RotateBlocksToOrientation(c, &geometry_);
      if (turned < 0) return turned;
      const int again = engine::RunLineFinding(c);
      if (again < 0) return again;
      c->orientationResult = vote;
      engine::TextOrientation = vote;
    }
    c->cellCount = 0;
    return 1;
  }

  // The state Prepare left, kept aside and put back, so that the first pass
  // can be run again on the same lines (it changes cells, words and lines).
  // The bytes go back into the same storage, so the context's references to
  // its records stay as they were.
  void Save() {
    savedWork_ = work_;
    savedContext_.assign(reinterpret_cast<const uint8_t*>(context_.get()),
                         reinterpret_cast<const uint8_t*>(context_.get()) + sizeof(engine::RecognizerStorage));
  }
  void Restore() {
    std::memcpy(work_.data(), savedWork_.data(), work_.size());
    std::memcpy(static_cast<void*>(context_.get()), savedContext_.data(), savedContext_.size());
  }

  int FirstPass() { return engine::RecognizeBlockLines(context_.get()); }

 private:
  std::unique_ptr<engine::RecognizerStorage> context_ = std::make_unique<engine::RecognizerStorage>();
  std::vector<uint8_t> work_ = std::vector<uint8_t>(engine::kWorkBufferBytes);
  std::vector<uint8_t> savedWork_;
  std::vector<uint8_t> savedContext_;
  std::vector<uint32_t> image_;
  int imageLength_ = 0;
  std::vector<uint64_t> arena_ = std::vector<uint64_t>(engine::kModelArenaBytes / 8);
  engine::ModelArena* holder_ = nullptr;
  engine::PageGeometry geometry_{};
  int classes_ = 0;
  bool ok_ = false;
};

}  // namespace testsupport
