/*
 * Checks how a small glyph is kept for marks or let through to the letter reader. The first tests
 * feed bare heights, then look up the line height from a cell's position. The later ones draw
 * glyphs as text rows and measure their ink. The drawn cases show that ink is weighed as well as
 * cell height, and that an unknown line height, given as 0, leaves a small glyph a mark.
 */
#include "engine/recognition/mark_height_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/line_records.h"
#include "engine/recognition/glyph_records.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

// The glyph's share of its line decides: 9 of 20 rows is a mark, 10 of 20 is not. Two absolute
// limits sit beside the share. 5 rows of 8 is a large share but too few rows for a letter, and 13
// rows of 100 is a tiny share but too tall for a mark.
TEST(MarkHeightGate, SmallGlyphIsAMarkOnlyWhenSmallAgainstItsLine) {
  struct Case {
    const char* name;
    int glyphHeight;
    int lineHeight;
    bool mark;
  };
  const Case kCases[] = {
      {"letter of a small-print line", 11, 20, false},
      {"letter at the share's edge", 10, 20, false},
      {"stop on a small-print line", 4, 20, true},
      {"comma just under the share", 9, 20, true},
      {"12 rows on a usual line", 12, 32, true},
      {"line unknown", 11, 0, true},
      {"too few rows for a letter", 5, 8, true},
      {"taller than the mark limit", 13, 100, false},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReadAsMarkOnly(c.glyphHeight, c.lineHeight), c.mark) << c.name;
}

// A line's height is y1 - y0, so 38 - 20 = 18 and 90 - 50 = 40. The first cell's centre is column
// 44, row 30, inside the upper line. Row 44 of the third cell falls between rows 38 and 50, and
// column 315 of the last is past x1 = 300, so both give 0.
TEST(MarkHeightGate, LineHeightIsTheLineHoldingTheCellsCentre) {
  auto ctx = testsupport::NewLineContext();
  TextLine upper{};
  upper.x0 = 10;
  upper.x1 = 300;
  upper.y0 = 20;
  upper.y1 = 38;
  TextLine lower{};
  lower.x0 = 10;
  lower.x1 = 300;
  lower.y0 = 50;
  lower.y1 = 90;
  // The context holds pointers to these local lines, so they have to stay alive through the
  // lookups below.
  ctx->textLines[0] = &upper;
  ctx->textLines[1] = &lower;
  ctx->textLineCount = 2;
  struct Case {
    const char* name;
    CharCell cell;
    int height;
  };
  const Case kCases[] = {
      {"in the upper line", CharCell{{0, 0, 0, 0}, 0, 0, 40, 48, 24, 36}, 18},
      {"in the lower line", CharCell{{0, 0, 0, 0}, 0, 0, 40, 48, 60, 72}, 40},
      {"between the lines", CharCell{{0, 0, 0, 0}, 0, 0, 40, 48, 40, 48}, 0},
      {"right of both", CharCell{{0, 0, 0, 0}, 0, 0, 310, 320, 24, 36}, 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(LineHeightOfCell(ctx.get(), &c.cell), c.height) << c.name;
  // The pointers stay in place and only the count drops, so the lookup has to go by the count.
  ctx->textLineCount = 0;
  const CharCell cell{{0, 0, 0, 0}, 0, 0, 40, 48, 24, 36};
  EXPECT_EQ(LineHeightOfCell(ctx.get(), &cell), 0);
}

// A glyph drawn from rows of '#' (ink) and '.' (paper), in the glyph image's
// own values: 0 ink, 255 paper.
struct DrawnGlyph {
  // The image points into this vector. A copied DrawnGlyph would still point at the pixels of the
  // one it came from.
  std::vector<uint8_t> pixels;
  GlyphImage image{};
};

// Width comes from the first row, so no later row may be shorter. Drawing again into the same
// glyph replaces both pixels and size.
void Draw(const std::vector<std::string>& rows, DrawnGlyph* out) {
  const int h = static_cast<int>(rows.size());
  const int w = h > 0 ? static_cast<int>(rows[0].size()) : 0;
  out->pixels.assign(static_cast<size_t>(w * h), 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out->pixels[static_cast<size_t>(y * w + x)] = rows[y][x] == '#' ? 0 : 255;
  }
  // Set after assign, which may move the vector's storage.
  out->image.pixels = out->pixels.data();
  out->image.width = w;
  out->image.height = h;
}

// Ink height counts, not cell height: the small o has 8 ink rows, a letter on a line of 13 but a
// mark on one of 16, though its cell is 11 rows high. The other shapes fail on their ink: the blob
// fills its whole box, the rule is one column wide, and the specks ink 2 of the 80 pixels in their
// box.
TEST(MarkHeightGate, SmallGlyphReachesTheLetterReaderOnlyWithLetterInk) {
  // An o of 8 ink rows in an 11-row cell, half its box inked.
  const std::vector<std::string> kSmallO = {"........", "..####..", ".##..##.", "##....##", "##....##", "##....##",
                                            "##....##", ".##..##.", "..####..", "........", "........"};
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int lineHeight;
    bool mark;
  };
  const Case kCases[] = {
      {"small o on a small line", kSmallO, 13, false},
      {"small o too short for its line", kSmallO, 16, true},
      {"speck in a line-high cell",
       {"......", "......", "......", "......", "..##..", "..##..", "......", "......", "......", "......", "......"},
       16,
       true},
      {"solid blob",
       {"......", "######", "######", "######", "######", "######", "######", "######", "######", "......", "......"},
       16,
       true},
      {"one-column rule",
       {"..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "......"},
       16,
       true},
      {"scattered specks",
       {"#.......", "........", "........", "........", "........", "........", "........", "........", "........",
        ".......#", "........"},
       16,
       true},
      {"small o with its line unknown", kSmallO, 0, true},
      {"small o on a usual line", kSmallO, 32, true},
  };
  for (const Case& c : kCases) {
    DrawnGlyph glyph;
    Draw(c.rows, &glyph);
    EXPECT_EQ(ReadGlyphAsMarkOnly(&glyph.image, c.lineHeight), c.mark) << c.name;
  }
}

// The box edges are inclusive: ink in rows 1 and 2 gives bottom 2, not 3. The count is of inked
// pixels, 3 of the 4 in that box.
TEST(MarkHeightGate, InkBoxAndCount) {
  DrawnGlyph glyph;
  Draw({"....", ".##.", ".#..", "...."}, &glyph);
  const GlyphInk ink = MeasureGlyphInk(&glyph.image);
  EXPECT_EQ(ink.top, 1);
  EXPECT_EQ(ink.bottom, 2);
  EXPECT_EQ(ink.left, 1);
  EXPECT_EQ(ink.right, 2);
  EXPECT_EQ(ink.count, 3);
  // For a blank glyph only the count is checked, not the edges. Without ink it must not pass as a
  // letter.
  Draw({"...", "..."}, &glyph);
  EXPECT_EQ(MeasureGlyphInk(&glyph.image).count, 0);
  EXPECT_FALSE(InkReadsAsLetter(MeasureGlyphInk(&glyph.image), 16));
}

}  // namespace
}  // namespace engine
