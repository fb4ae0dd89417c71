// A bare surface is told from a card by the spread of the preview's block
// means, with a wide margin on both sides.
#include "cli/lib/blank_preview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cli/lib/card_recognition_framing.h"
#include "cli/lib/photo_input.h"
#include "kit/image_conversions.h"
#include "card_build_paths.h"

namespace {

constexpr int kCols = kit::kEnginePreviewCols;
constexpr int kRows = kit::kEnginePreviewRows;

// A brown surface with a grain of +-10 in every pixel.
std::vector<uint8_t> Grain(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> p(static_cast<size_t>(kCols) * kRows * 3);
  for (size_t i = 0; i < p.size(); i += 3) {
    const uint8_t v = static_cast<uint8_t>(90 + rng() % 20);
    p[i] = static_cast<uint8_t>(v - 40);
    p[i + 1] = static_cast<uint8_t>(v - 20);
    p[i + 2] = v;
  }
  return p;
}

void Fill(std::vector<uint8_t>* p, int x0, int y0, int w, int h, uint8_t value) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      for (int c = 0; c < 3; ++c) (*p)[(static_cast<size_t>(y) * kCols + x) * 3 + c] = value;
    }
  }
}

TEST(PreviewBlockSpread, GrainIsBlankAnEdgeOrAStrokeIsNot) {
  const std::vector<uint8_t> grain = Grain(3);
  EXPECT_LE(cardscan::PreviewBlockSpread(grain, kCols, kRows), cardscan::kBlankPreviewSpread / 2);
  std::vector<uint8_t> card = grain;
  Fill(&card, 300, 200, 400, 240, 235);  // a light card on the surface
  EXPECT_GT(cardscan::PreviewBlockSpread(card, kCols, kRows), 4 * cardscan::kBlankPreviewSpread);
  std::vector<uint8_t> stroke = grain;
  Fill(&stroke, 100, 101, 30, 2, 0);  // one thin dark stroke, two pixels high
  EXPECT_GT(cardscan::PreviewBlockSpread(stroke, kCols, kRows), cardscan::kBlankPreviewSpread);
  EXPECT_EQ(cardscan::PreviewBlockSpread(grain, kCols, kRows - 1), 255);  // wrong size
  EXPECT_EQ(cardscan::PreviewBlockSpread({}, 0, 0), 255);
}

TEST(PreviewBlockSpread, TheSampleCardsAreFarFromBlank) {
  for (const char* name : {"card-1.jpg", "card-2.jpg"}) {
    std::string error;
    const platform::ImageRef photo =
        cardscan::LoadCardPhoto(std::string(CARD_SOURCE_DIR) + "/samples/" + name, &error);
    ASSERT_NE(photo, nullptr) << error;
    const cardscan::CardFraming framing = cardscan::FrameCardPhoto(photo);
    EXPECT_FALSE(framing.blank) << name;
    EXPECT_GT(cardscan::PreviewBlockSpread(framing.preview, kCols, kRows), 4 * cardscan::kBlankPreviewSpread) << name;
  }
}

}  // namespace
