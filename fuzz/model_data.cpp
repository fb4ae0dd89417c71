// model_data.cpp: the embedded model split for the model fuzz targets.

#include "fuzz/model_data.h"

#include <cstdlib>

#include "engine/core/model_region.h"
#include "engine/recognition/descramble.h"

namespace fuzz {

// Splits the embedded region, deciphers block A and keeps owned copies that the targets build
// their editable blocks from; SampleGlyphs draws the images they classify once a mutated model
// loads. The local static does this work on the first call only.
const ModelData& EmbeddedModel() {
  static const ModelData model = [] {
    ModelData m;
    const uint8_t* region = engine::ModelRegionData();
    const int length = engine::ModelRegionLength();
    m.region.assign(region, region + length);
    const uint8_t* a = nullptr;
    const uint8_t* b = nullptr;
    int lengthA = 0;
    int lengthB = 0;
    if (engine::SplitModelRegion(region, length, &a, &lengthA, &b, &lengthB) != 1) std::abort();
    m.charImage.resize(static_cast<size_t>(lengthA));
    int imageLength = 0;
    if (engine::DescrambleModel(m.charImage.data(), a, lengthA, &imageLength, engine::kModelCipherPeriod) != 1) {
      std::abort();
    }
    // The buffer was sized for lengthA; EditedCopy allocates exactly this vector's size, so a
    // leftover tail would hide reads past the image.
    m.charImage.resize(static_cast<size_t>(imageLength));
    m.blockB.assign(b, b + lengthB);
    return m;
  }();
  return model;
}

std::vector<std::vector<uint8_t>> SampleGlyphs() {
  constexpr int kSide = 32;
  std::vector<std::vector<uint8_t>> glyphs;
  auto blank = [] { return std::vector<uint8_t>(kSide * kSide, 255); };
  std::vector<uint8_t> bar = blank();  // "1"
  for (int y = 3; y < 29; ++y) bar[y * kSide + 15] = bar[y * kSide + 16] = 0;
  glyphs.push_back(bar);
  std::vector<uint8_t> ring = blank();  // "0"
  for (int y = 4; y < 28; ++y) {
    for (int x = 8; x < 24; ++x) {
      const int dx = 2 * x - 31;
      const int dy = 2 * y - 31;
      const int r2 = (dx * dx) * 4 + dy * dy;  // an ellipse twice as tall as wide
      // On row 15 dy is -1, so dx = ±13 gives 4 * 169 + 1 = 677 and inks x = 9 and 22, while ±11
      // (485) and ±15 (901) miss the band.
      if (r2 >= 500 && r2 <= 784) ring[y * kSide + x] = 0;
    }
  }
  glyphs.push_back(ring);
  std::vector<uint8_t> cross = blank();  // "十"
  for (int i = 2; i < 30; ++i) cross[15 * kSide + i] = cross[i * kSide + 15] = 0;
  glyphs.push_back(cross);
  std::vector<uint8_t> box = blank();  // "口"
  // Both axes run from 4 to 27, so the sides meet at the corners and the outline is closed.
  for (int i = 4; i < 28; ++i) {
    box[4 * kSide + i] = box[27 * kSide + i] = box[i * kSide + 4] = box[i * kSide + 27] = 0;
  }
  glyphs.push_back(box);
  return glyphs;
}

}  // namespace fuzz
