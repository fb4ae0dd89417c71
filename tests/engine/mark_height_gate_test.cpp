#include "engine/recognition/mark_height_gate.h"

#include <gtest/gtest.h>

#include "engine/image/line_records.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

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
  ctx->textLineCount = 0;
  const CharCell cell{{0, 0, 0, 0}, 0, 0, 40, 48, 24, 36};
  EXPECT_EQ(LineHeightOfCell(ctx.get(), &cell), 0);
}

}  // namespace
}  // namespace engine
