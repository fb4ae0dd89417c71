/*
 * Forwards the run's engine calls to the free functions in the engine namespace and turns their
 * results into values the caller owns. The text and thumbnail calls leave their result in shared
 * engine variables, so each is copied out before returning and a call for the next slot cannot
 * change what the caller already holds.
 */
#include "kit/recognition_engine.h"

#include <algorithm>

#include "engine/fields/engine_api.h"
#include "engine/image/card_corners.h"
#include "engine/image/colour_card.h"

namespace kit {

namespace {

class EngineCalls : public recognitionEngine {
 public:
  int DetectCardCorners(const uint8_t* preview, int* rows, int* cols, engine::cardCornerPoints* corners) override {
    return engine::DetectCardCorners(preview, rows, cols, corners);
  }
  int EnhanceCardImage(uint8_t* image, int rows, int cols, const engine::cardCornerPoints* corners) override {
    return engine::EnhanceCardImage(image, rows, cols, corners);
  }
  int EngineInit() override { return engine::EngineInit(); }
  int EngineRecognize(uint8_t* gray, int rows, int cols) override { return engine::EngineRecognize(gray, rows, cols); }
  std::u16string EngineGetFieldText(int i) override {
    engine::EngineGetFieldText(i);
    const uint16_t* units = engine::recognizedFieldText;
    // Stops at the first zero unit, or after ENGINE_FIELD_TEXT_UNITS when there is none.
    const uint16_t* end = std::find(units, units + ENGINE_FIELD_TEXT_UNITS, 0);
    return std::u16string(units, end);
  }
  int EngineGetFieldType(int i) override { return engine::EngineGetFieldType(i); }
  FieldImage EngineGetFieldImage(int i) override {
    engine::EngineGetFieldImage(i);
    const engine::FieldThumbnailImage& t = engine::FieldThumbnail;
    FieldImage image;
    // Unusable thumbnails come back as an empty 0 x 0 image. The product is taken in 64 bits so
    // that large dimensions cannot overflow int and slip under the limit.
    if (t.rows <= 0 || t.cols <= 0 || t.pixels == nullptr ||
        static_cast<int64_t>(t.rows) * t.cols > ENGINE_THUMBNAIL_BYTES) {
      return image;
    }
    image.rows = t.rows;
    image.cols = t.cols;
    image.pixels.assign(t.pixels, t.pixels + static_cast<size_t>(t.rows) * t.cols);
    return image;
  }
  void EngineRelease() override { engine::EngineRelease(); }
  int TextOrientation() override { return engine::EngineGetTextOrientation(); }
};

}  // namespace

std::shared_ptr<recognitionEngine> MakeEngineCalls() { return std::make_shared<EngineCalls>(); }

}  // namespace kit
