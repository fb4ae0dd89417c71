/*
 * Checks the colour-card enhancement and the pixel steps under it, with exact numbers where the
 * arithmetic allows them. The tests on single pixels and planes call one step alone. The
 * whole-card tests paint a preview with DrawPreview and run EnhanceCardImage on a copy, since it
 * works in place and leaves its result at the front of the same buffer. StretchedCard rebuilds
 * that result from WarpPerspective and StretchContrast, for cards that should keep the stretched
 * picture byte for byte. A return of 1 means done; -1 and -5 are refusals.
 */
#include "engine/image/colour_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image/grey_image.h"
#include "engine/image/warp.h"

namespace engine {
namespace {

constexpr int kColourPreviewCols = 960;
constexpr int kColourPreviewRows = 720;
constexpr int kCardRows = 576;

// Input bytes 0, 1, 2 of one pixel.
struct PixelBytes {
  uint8_t b0, b1, b2;
};

// A preview with an upright card (corners quad) painted by paint(u, v), where
// u, v in [0, 1) are positions across and down the card; the table elsewhere.
template <class Paint>
std::vector<uint8_t> DrawPreview(const cardCornerPoints& quad, PixelBytes table, Paint paint) {
  std::vector<uint8_t> img(3 * kColourPreviewCols * kColourPreviewRows);
  // Corners 0 and 2 are opposite ones, so these four numbers bound the card only while its sides
  // are parallel to the image's axes.
  const float x0 = quad.v[0], y0 = quad.v[1], x1 = quad.v[4], y1 = quad.v[5];
  uint32_t noise = 99;
  for (int y = 0; y < kColourPreviewRows; ++y) {
    for (int x = 0; x < kColourPreviewCols; ++x) {
      // The fixed seed gives the same preview on every run; the higher bits are reduced to 0..4
      // and shifted to -2..2.
      noise = noise * 1103515245u + 12345u;
      const int n = static_cast<int>((noise >> 16) % 5) - 2;
      PixelBytes p = table;
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) p = paint((x - x0) / (x1 - x0), (y - y0) / (y1 - y0));
      uint8_t* out = &img[3 * (y * kColourPreviewCols + x)];
      out[0] = static_cast<uint8_t>(std::clamp(p.b0 + n, 0, 255));
      out[1] = static_cast<uint8_t>(std::clamp(p.b1 + n, 0, 255));
      out[2] = static_cast<uint8_t>(std::clamp(p.b2 + n, 0, 255));
    }
  }
  return img;
}

const cardCornerPoints kQuad = {{150, 130, 810, 130, 810, 526, 150, 526}};

// Steps the enhancement always takes: warp and stretch each channel, read the
// turned result backwards, input byte 0 to output byte 2.
std::vector<uint8_t> StretchedCard(const std::vector<uint8_t>& preview) {
  const size_t n = static_cast<size_t>(kCardRows) * kColourPreviewCols;
  std::vector<uint8_t> out(3 * n);
  for (int c = 0; c < 3; ++c) {
    // The plane keeps the full preview size because the warp reads the preview from it and writes
    // the smaller card over its front.
    std::vector<uint8_t> plane(kColourPreviewRows * kColourPreviewCols);
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = preview[3 * i + c];
    EXPECT_EQ(WarpPerspective(plane.data(), kColourPreviewRows, kColourPreviewCols, &kQuad, kCardRows, kColourPreviewCols), 1);
    StretchContrast(plane.data(), kCardRows, kColourPreviewCols, 0.001, 0.06);
    // Pixel i comes from n - 1 - i, which turns the card by 180 degrees: the first output pixel is
    // number 552959 of the plane. Channel c lands in 2 - c, so bytes 0 and 2 trade places and byte
    // 1 stays.
    for (size_t i = 0; i < n; ++i) out[3 * i + (2 - c)] = plane[n - 1 - i];
  }
  return out;
}

// Bars of print across the card: rows of the card where v falls in a bar.
bool InPrint(float u, float v) {
  // Bars start at multiples of 0.12 and are 0.03 high; the limits on v keep those from 0.24 to
  // 0.84, six in all.
  return u > 0.1f && u < 0.8f && (std::fmod(v, 0.12f) < 0.03f) && v > 0.2f && v < 0.9f;
}

TEST(RgbToHsv, ConvertsPrimariesAndGreys) {
  struct Case {
    const char* name;
    int r, g, b;
    int hue, saturation, value;
    int backR, backG, backB;  // HsvToRgb of the result; -1: not checked
  };
  // Hue is in 256ths of a degree, saturation runs to 256 and value is the largest channel. Leaf
  // green shows the rounding: (50 - 100) * 256 / 150 truncates to -85, 512 - 85 = 427, and only
  // then comes the factor 60, giving 25620 where exact arithmetic gives 25600. Rose goes below
  // zero, so a full turn of 92160 is added.
  const Case kCases[] = {
      {"red", 200, 100, 100, 0, 128, 200, 200, 100, 100},
      {"grey takes the yellow sector", 120, 120, 120, 15360, 1, 120, 120, 120, 119},
      {"pure blue", 0, 0, 255, 240 * 256, 256, 255, 0, 0, 255},
      {"pure green", 0, 255, 0, 120 * 256, 256, 255, 0, 255, 0},
      {"purple, blue maximum", 150, 50, 250, 270 * 256, 204, 250, -1, -1, -1},
      {"leaf green, green maximum", 100, 200, 50, 427 * 60, 192, 200, -1, -1, -1},
      {"rose, red maximum below zero", 255, 0, 128, 92160 - 128 * 60, 256, 255, -1, -1, -1},
      {"black", 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    const uint8_t px[3] = {static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g),
                           static_cast<uint8_t>(c.r)};
    // Start values that no case expects, so an output left unwritten fails the test.
    int hue = -7, sat = -7;
    uint8_t value = 7;
    ASSERT_EQ(RgbToHsv(px, 1, 1, &hue, &sat, &value), 1);
    EXPECT_EQ(hue, c.hue) << c.name;
    EXPECT_EQ(sat, c.saturation) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
    if (c.backR < 0) continue;
    uint8_t back[3] = {1, 2, 3};
    ASSERT_EQ(HsvToRgb(back, 1, 1, &hue, &sat, &value), 1);
    EXPECT_EQ(back[2], c.backR) << c.name;
    EXPECT_EQ(back[1], c.backG) << c.name;
    EXPECT_EQ(back[0], c.backB) << c.name;
  }
}

TEST(HsvToRgb, PaintsMarkedPixelsWhite) {
  const int hue = -1, sat = -1;
  const uint8_t value = 255;
  uint8_t px[3] = {0, 0, 0};
  ASSERT_EQ(HsvToRgb(px, 1, 1, &hue, &sat, &value), 1);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(HsvToRgb(nullptr, 1, 1, &hue, &sat, &value), -5);
  EXPECT_EQ(RgbToHsv(px, 0, 1, nullptr, nullptr, nullptr), -5);
}

TEST(SigmoidContrast, SoftThresholdAgainstTheLocalMean) {
  std::vector<uint8_t> img(50 * 60, 100);
  ASSERT_EQ(SigmoidContrast(img.data(), 50, 60), 1);
  // 80 % of 100 minus 100 is -20: 255 / (exp(-2.5) + 1) = 235.6.
  for (uint8_t v : img) ASSERT_EQ(v, 235);

  std::vector<uint8_t> spots(50 * 60, 200);
  // With the mean near 200, 160 - 0 = 160 over 8 gives exp(20), and 255 / (exp(20) + 1) truncates
  // to 0.
  spots[25 * 60 + 30] = 0;     // far below 80 % of its surroundings
  spots[10 * 60 + 10] = 255;   // above them
  ASSERT_EQ(SigmoidContrast(spots.data(), 50, 60), 1);
  EXPECT_EQ(spots[25 * 60 + 30], 0);
  EXPECT_GE(spots[10 * 60 + 10], 254);
  EXPECT_EQ(SigmoidContrast(nullptr, 5, 5), -5);
}

TEST(SmoothDarkPixels, DeepensOnlyDarkInteriorPixels) {
  struct Case {
    const char* name;
    uint8_t level;
    uint8_t interior, border;
  };
  const Case kCases[] = {
      {"dark plane", 100, 95, 100},
      {"light plane", 200, 200, 200},
  };
  for (const Case& c : kCases) {
    const int rows = 40, cols = 40;  // a = 40 / 20 + 1 = 3
    std::vector<uint8_t> plane(rows * cols, c.level);
    ASSERT_EQ(SmoothDarkPixels(plane.data(), rows, cols), 1);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        // Rows and columns 4 to 36 count as interior, so four lines at the top and left but three
        // at the bottom and right keep their level.
        const bool interior = y > 3 && x > 3 && rows - y > 3 && cols - x > 3;
        ASSERT_EQ(plane[y * cols + x], interior ? c.interior : c.border) << c.name;
      }
  }
}

TEST(EnhanceCardImage, WhitensAPlainLightCard) {
  const std::vector<uint8_t> preview =
      DrawPreview(kQuad, PixelBytes{45, 50, 55}, [](float u, float v) {
        return InPrint(u, v) ? PixelBytes{20, 20, 20} : PixelBytes{225, 228, 230};
      });
  std::vector<uint8_t> img = preview;
  ASSERT_EQ(EnhanceCardImage(img.data(), kColourPreviewRows, kColourPreviewCols, &kQuad), 1);
  auto px = [&](int row, int col, int c) { return img[3 * (row * kColourPreviewCols + col) + c]; };
  // The outermost rows and columns fade fully to white.
  for (int j = 0; j < kColourPreviewCols; ++j)
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(px(0, j, c), 255) << j;
      ASSERT_EQ(px(kCardRows - 1, j, c), 255) << j;
    }
  for (int i = 0; i < kCardRows; ++i)
    for (int c = 0; c < 3; ++c) ASSERT_EQ(px(i, 0, c), 255) << i;
  // Paper turns white, print stays dark.
  int paperWhite = 0, paper = 0;
  for (int i = 40; i < kCardRows - 40; ++i)
    for (int j = 40; j < kColourPreviewCols - 40; ++j) {
      const float u = (j + 0.5f) / kColourPreviewCols, v = (i + 0.5f) / kCardRows;
      // Skips the left edge and the block of print with a margin of about 0.02 on each side, so
      // that only plain paper is counted.
      if (u < 0.05f || (u > 0.08f && u < 0.82f && v > 0.18f && v < 0.92f)) continue;
      ++paper;
      paperWhite += px(i, j, 0) == 255 && px(i, j, 1) == 255 && px(i, j, 2) == 255;
    }
  EXPECT_GT(paperWhite, paper * 95 / 100);
  // This is row 354, near the middle of a bar that covers rows 346 to 362; at column 480, u = 0.5
  // is inside the print too.
  const int printRow = static_cast<int>(0.615f * kCardRows);  // inside the bar from v = 0.60
  EXPECT_LT(px(printRow, kColourPreviewCols / 2, 0), 80);
}

TEST(EnhanceCardImage, KeepsTheStretchedPictureOfColourfulOrDarkCards) {
  struct Case {
    const char* name;
    PixelBytes (*paint)(float u, float v);
  };
  // The first card is coloured over 0.7 of its width, less the print. The second's bars take 0.35
  // of the height over 0.95 of the width, about a third of the card.
  const Case kCases[] = {
      {"strongly coloured card",
       [](float u, float v) {
         if (InPrint(u, v)) return PixelBytes{20, 20, 20};
         return u < 0.7f ? PixelBytes{30, 60, 200} : PixelBytes{235, 235, 235};  // byte 0 is red
       }},
      {"card with more than a fifth dark print",
       [](float u, float v) {
         return std::fmod(v, 0.1f) < 0.035f && u > 0.05f ? PixelBytes{25, 25, 25} : PixelBytes{220, 220, 220};
       }},
  };
  for (const Case& c : kCases) {
    const std::vector<uint8_t> preview = DrawPreview(kQuad, PixelBytes{45, 50, 55}, c.paint);
    const std::vector<uint8_t> expected = StretchedCard(preview);
    std::vector<uint8_t> img = preview;
    ASSERT_EQ(EnhanceCardImage(img.data(), kColourPreviewRows, kColourPreviewCols, &kQuad), 1) << c.name;
    // The card fills 3 * 576 * 960 = 1658880 bytes of the preview's 2073600, so the last 414720
    // must still equal the input.
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), img.begin())) << c.name;
    // The rest of the buffer is not touched.
    ASSERT_TRUE(std::equal(preview.begin() + expected.size(), preview.end(),
                           img.begin() + expected.size()))
        << c.name;
  }
}

TEST(EnhanceCardImage, RefusesPreviewsItCannotHold) {
  struct Case {
    const char* name;
    int rows, cols;
    float corner0;
  };
  const Case kCases[] = {
      {"card taller than the preview", 500, 960, 150},
      {"odd card height", 720, 962, 150},  // 962 * 0.6 = 577
      {"odd columns", 720, 961, 150},
      {"too small", 8, 10, 1},
      {"corner not a number", 720, 960, NAN},
      {"no columns", 720, 0, 150},
  };
  const std::vector<uint8_t> original(3 * 962 * 720, 77);
  for (const Case& c : kCases) {
    std::vector<uint8_t> img = original;
    cardCornerPoints quad = kQuad;
    quad.v[0] = c.corner0;
    EXPECT_EQ(EnhanceCardImage(img.data(), c.rows, c.cols, &quad), -1) << c.name;
    // A refusal has to come before the first write: the enhancement works in place, and a late one
    // would leave a half-changed preview.
    EXPECT_EQ(img, original) << c.name;
  }
  std::vector<uint8_t> img(3 * kColourPreviewCols * kColourPreviewRows, 0);
  EXPECT_EQ(EnhanceCardImage(nullptr, kColourPreviewRows, kColourPreviewCols, &kQuad), -5);
  EXPECT_EQ(EnhanceCardImage(img.data(), kColourPreviewRows, kColourPreviewCols, nullptr), -5);
}

}  // namespace
}  // namespace engine
