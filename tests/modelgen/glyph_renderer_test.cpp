// Tests of the training-glyph renderer: orientation, cutting, determinism.

#include "tools/modelgen/lib/glyph_renderer.h"

#include <gtest/gtest.h>

#include "tools/modelgen/lib/glyph_fonts.h"

namespace modelgen {
namespace {

int InkInRow(const GlyphBitmap& g, int y) {
  int n = 0;
  for (int x = 0; x < g.width; ++x) n += g.pixels[y * g.width + x] == 0;
  return n;
}

int InkInColumn(const GlyphBitmap& g, int x) {
  int n = 0;
  for (int y = 0; y < g.height; ++y) n += g.pixels[y * g.width + x] == 0;
  return n;
}

class GlyphRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(raster_.Open({GlyphCjkFonts().front(), GlyphLatinFonts().front()}, &error)) << error;
  }
  GlyphRasterizer raster_;
};

TEST_F(GlyphRendererTest, GlyphIsStoredTopToBottom) {
  // "T" has its bar at the top of the card, so in stored rows it is at the
  // bottom: the last row is wide, the first row narrow.
  GlyphBitmap g;
  ASSERT_TRUE(raster_.Render(1, U'T', CleanVariant(40), 1, &g));
  EXPECT_GT(InkInRow(g, g.height - 1), 3 * InkInRow(g, 0));
}

TEST_F(GlyphRendererTest, GlyphIsCutToItsInk) {
  struct Case {
    char32_t code;
    int font;
    int size;
  };
  const Case kCases[] = {{U'\u540d', 0, 40}, {U'A', 1, 24}, {U'\u4e00', 0, 72}, {U'.', 1, 12}};
  for (const Case& c : kCases) {
    GlyphBitmap g;
    ASSERT_TRUE(raster_.Render(c.font, c.code, CleanVariant(c.size), 1, &g)) << static_cast<int>(c.code);
    ASSERT_EQ(g.pixels.size(), static_cast<size_t>(g.width * g.height));
    EXPECT_GT(InkInRow(g, 0), 0);
    EXPECT_GT(InkInRow(g, g.height - 1), 0);
    EXPECT_GT(InkInColumn(g, 0), 0);
    EXPECT_GT(InkInColumn(g, g.width - 1), 0);
    for (uint8_t p : g.pixels) EXPECT_TRUE(p == 0 || p == 255);
  }
}

TEST_F(GlyphRendererTest, SameSeedGivesSameGlyph) {
  GlyphRandom a(42), b(42);
  GlyphVariant va = RandomVariant(a, {16, 32, 48});
  GlyphVariant vb = RandomVariant(b, {16, 32, 48});
  GlyphBitmap ga, gb;
  ASSERT_TRUE(raster_.Render(0, U'\u5f20', va, a.Next(), &ga));
  ASSERT_TRUE(raster_.Render(0, U'\u5f20', vb, b.Next(), &gb));
  EXPECT_EQ(ga.width, gb.width);
  EXPECT_EQ(ga.pixels, gb.pixels);
}

TEST_F(GlyphRendererTest, VariantsStayWithinTheirRanges) {
  GlyphRandom r(7);
  for (int i = 0; i < 200; ++i) {
    GlyphVariant v = RandomVariant(r, {12, 72});
    EXPECT_TRUE(v.pixelSize == 12 || v.pixelSize == 72);
    EXPECT_LE(std::abs(v.rotation), 1.0);
    EXPECT_LT(v.ink, v.paper);
  }
}

TEST_F(GlyphRendererTest, NeighboursEnterOnlyThroughTheCutsSlack) {
  // "l" between two "m": cut at its own ink the glyph is the lone "l"; each
  // column of slack lets one more column of the neighbours' ink in, which is
  // what the first pass leaves in a cell of touching letters.
  GlyphBitmap alone;
  ASSERT_TRUE(raster_.Render(1, U'l', CleanVariant(40), 1, &alone));
  struct Case {
    int slack;
    int spacing;
    int extraColumns;  // expected width beyond the lone glyph's
  };
  const Case kCases[] = {{0, 0, 0}, {0, -10, 0}, {3, -10, 6}, {6, -10, 12}};
  for (const Case& c : kCases) {
    GlyphVariant v = CleanVariant(40);
    v.before = U'm';
    v.after = U'm';
    v.spacing = c.spacing;
    v.slackLeft = v.slackRight = c.slack;
    GlyphBitmap g;
    ASSERT_TRUE(raster_.Render(1, U'l', v, 1, &g)) << c.slack;
    EXPECT_EQ(g.width, alone.width + c.extraColumns) << c.slack;
    EXPECT_EQ(g.pixels.size(), static_cast<size_t>(g.width * g.height));
  }
}

TEST_F(GlyphRendererTest, MissingNeighbourLeavesTheCharacterAlone) {
  // A neighbour the font lacks is left out; the character is still drawn.
  GlyphVariant v = CleanVariant(32);
  v.before = U'\u540d';
  GlyphBitmap g, alone;
  ASSERT_TRUE(raster_.Render(1, U'A', v, 1, &g));
  ASSERT_TRUE(raster_.Render(1, U'A', CleanVariant(32), 1, &alone));
  EXPECT_EQ(g.width, alone.width);
  EXPECT_EQ(g.height, alone.height);
}

TEST_F(GlyphRendererTest, MissingGlyphOrFontIsRefused) {
  GlyphBitmap g;
  EXPECT_FALSE(raster_.Render(1, U'\u540d', CleanVariant(32), 1, &g));  // a Latin font lacks it
  EXPECT_FALSE(raster_.Render(5, U'A', CleanVariant(32), 1, &g));
  EXPECT_FALSE(raster_.HasGlyph(-1, U'A'));
  GlyphRasterizer other;
  std::string error;
  EXPECT_FALSE(other.Open({"/nonexistent/font.ttf"}, &error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace modelgen
