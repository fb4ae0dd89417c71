// Tests of the page's polarity: light print on a dark card told from its grey
// levels, and the page inverted in place.
#include "engine/image/page_polarity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/card_renderer.h"

namespace engine {
namespace {

constexpr int kCols = 800, kRows = 480;

// How light falls on the page: evenly, a shadow over its left part, or a
// glare spot.
enum class Light { kEven, kShadow, kGlare, kTableEdge };

// v under `light` at (x, y): the shadow keeps 0.4 of the light over the left
// 60% of the page, with a penumbra 80 pixels wide up to 70%; the glare spot
// (radius 120 about the page's middle) lifts grey toward white; the table
// edge is a strip of light table 24 pixels wide along the page's edges, where
// the corners fell outside the card.
int Lit(int v, int x, int y, Light light) {
  if (light == Light::kTableEdge && std::min({x, y, kCols - 1 - x, kRows - 1 - y}) < 24) return 200;
  if (light == Light::kShadow) {
    const double t = std::clamp((x - kCols * 0.6) / (kCols * 0.1), 0.0, 1.0);
    return static_cast<int>(v * (0.4 + 0.6 * t));
  }
  if (light == Light::kGlare) {
    const double dx = x - kCols / 2.0, dy = y - kRows / 2.0, d2 = (dx * dx + dy * dy) / (120.0 * 120.0);
    if (d2 < 4) return static_cast<int>(v + (255 - v) * 0.9 * std::exp(-d2));
  }
  return v;
}

// A kCols x kRows page of `ground` with invented text lines drawn in `ink`
// (antialiased, as the warp gives them), a block of `bandGrey` over the top
// `bandShare` of its rows when bandShare > 0, under `light`.
std::vector<uint8_t> TextPage(int ground, int ink, double bandShare = 0, int bandGrey = 0,
                              Light light = Light::kEven) {
  std::vector<uint8_t> page(static_cast<size_t>(kCols) * kRows, static_cast<uint8_t>(ground));
  const int bandRows = static_cast<int>(bandShare * kRows);
  for (int y = 0; y < bandRows; ++y)
    for (int x = 0; x < kCols; ++x) page[static_cast<size_t>(y) * kCols + x] = static_cast<uint8_t>(bandGrey);
  const std::u16string lines[] = {u"Jane Q. Sample", u"Acme Trading Co., Ltd.", u"+81 3 1234-5678",
                                  u"jane@acme-trading.example"};
  int top = bandRows + 20;
  for (const std::u16string& text : lines) {
    testsupport::TextLineOptions options;
    options.pixelSize = 40;
    options.paper = ground;
    options.ink = ink;
    const testsupport::RenderedTextLine line = testsupport::RenderTextLine(text, options);
    for (int y = 0; y < line.rows && top + y < kRows; ++y)
      for (int x = 0; x < line.cols && 40 + x < kCols; ++x)
        page[static_cast<size_t>(top + y) * kCols + 40 + x] = line.grey[static_cast<size_t>(y) * line.cols + x];
    top += line.rows + 10;
  }
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kCols; ++x) {
      uint8_t& v = page[static_cast<size_t>(y) * kCols + x];
      v = static_cast<uint8_t>(Lit(v, x, y, light));
    }
  return page;
}

TEST(PagePolarity, LightPrintOnADarkGroundIsTold) {
  struct Case {
    const char* name;
    int ground, ink;
    double bandShare;
    int bandGrey;
    Light light;
    bool lightOnDark;
  };
  const Case kCases[] = {
      {"dark print on white paper", 225, 30, 0, 0, Light::kEven, false},
      {"dark print on dim grey paper", 150, 40, 0, 0, Light::kEven, false},
      {"light print on a navy card", 45, 230, 0, 0, Light::kEven, true},
      {"light print on a black card", 20, 200, 0, 0, Light::kEven, true},
      {"light print on a dim red card", 80, 215, 0, 0, Light::kEven, true},
      {"white card with a dark band over a third of it", 220, 30, 0.33, 35, Light::kEven, false},
      {"flat grey page, faint marks", 120, 140, 0, 0, Light::kEven, false},
      {"white card, its left part in deep shadow", 210, 30, 0, 0, Light::kShadow, false},
      {"dim card with a glare spot", 140, 30, 0, 0, Light::kGlare, false},
      {"navy card, its left part in deep shadow", 60, 235, 0, 0, Light::kShadow, true},
      {"dark print on a deep red card, light table at its edges", 60, 15, 0, 0, Light::kTableEdge, false},
      {"light print on a navy card, light table at its edges", 45, 230, 0, 0, Light::kTableEdge, true},
  };
  for (const Case& c : kCases) {
    const std::vector<uint8_t> page = TextPage(c.ground, c.ink, c.bandShare, c.bandGrey, c.light);
    EXPECT_EQ(PageIsLightOnDark(page.data(), kCols, kRows), c.lightOnDark) << c.name;
  }
}

TEST(PagePolarity, NothingToReadIsNotDark) {
  const std::vector<uint8_t> page(static_cast<size_t>(kCols) * kRows, 10);
  EXPECT_FALSE(PageIsLightOnDark(page.data(), kCols, kRows));  // no span at all
  EXPECT_FALSE(PageIsLightOnDark(nullptr, kCols, kRows));
  EXPECT_FALSE(PageIsLightOnDark(page.data(), 0, kRows));
}

TEST(PagePolarity, InvertedDarkCardReadsAsDarkPrintOnLightPaper) {
  std::vector<uint8_t> page = TextPage(45, 230);
  const std::vector<uint8_t> before = page;
  InvertPage(page.data(), kCols, kRows);
  for (size_t i = 0; i < page.size(); ++i) ASSERT_EQ(page[i], 255 - before[i]) << i;
  EXPECT_FALSE(PageIsLightOnDark(page.data(), kCols, kRows));
  InvertPage(nullptr, kCols, kRows);  // nothing to do, no crash
}

}  // namespace
}  // namespace engine
