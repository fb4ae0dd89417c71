/*
 * Exercises the per-line working state that InitLineContext sizes from a field line: cut flags,
 * column ink counts, ink boxes and column strips, plus the character shape sets. Each context test
 * draws a LineImage, wraps it with MakeFieldLine and initialises a LineContext before any other
 * call, releasing it at the end where initialisation succeeded.
 */
#include "engine/fields/second_pass/line_context.h"

#include <gtest/gtest.h>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::LineImage;
using testsupport::MakeFieldLine;

TEST(InitLineContext, CutFlagsCoverEveryColumnOfAWideCrop) {
  struct Case {
    int cols;
    size_t atLeast;
  };
  // The flags have a floor of 1600 entries and grow with wider crops: 40 columns still get 1600,
  // while 2400 need 2400, or the write to column 2399 below would fall outside.
  const Case kCases[] = {{40, 1600}, {1600, 1600}, {2400, 2400}};
  for (const Case& c : kCases) {
    LineImage img(20, c.cols);
    auto line = MakeFieldLine(img, {}, 10);
    LineContext ctx;
    ASSERT_EQ(InitLineContext(&ctx, line.get(), nullptr), 1);
    EXPECT_GE(ctx.cutFlags.size(), c.atLeast);
    EXPECT_GE(ctx.cutFlags.size(), static_cast<size_t>(c.cols));
    EXPECT_EQ(ctx.columnInk.size(), static_cast<size_t>(c.cols) + 10);
    SetCutFlag(&ctx, c.cols - 1, kFixedCut);
    EXPECT_EQ(CutFlagAt(&ctx, c.cols - 1), kFixedCut);
    ReleaseLineContext(&ctx);
    EXPECT_TRUE(ctx.lineImage.empty());
  }
}

TEST(InitLineContext, RefusesMissingArgumentsAndEmptyLines) {
  LineImage img(10, 10);
  auto line = MakeFieldLine(img, {}, 10);
  LineContext ctx;
  EXPECT_EQ(InitLineContext(nullptr, line.get(), nullptr), -1);
  EXPECT_EQ(InitLineContext(&ctx, nullptr, nullptr), -1);
  line->cols = 0;
  EXPECT_EQ(InitLineContext(&ctx, line.get(), nullptr), -1);
}

TEST(MeasureInkBox, UpwardEdgesAndEmptyRanges) {
  LineImage img(20, 30);
  img.Fill(5, 4, 9, 15);  // rows 4..15
  auto line = MakeFieldLine(img, {}, 10);
  LineContext ctx;
  ASSERT_EQ(InitLineContext(&ctx, line.get(), nullptr), 1);
  // Puts the drawn pixels in directly, so the expected numbers follow from the Fill call alone:
  // ink is 0, paper 255.
  ctx.lineImage = img.pixels;
  InkBox box{};
  ASSERT_EQ(MeasureInkBox(&ctx, 0, 29, &box), 1);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 9);
  // Edges are counted upward from the bottom row. In 20 rows, ink in rows 4 to 15 from the top
  // gives lower 4 and upper 15, so upper is the larger and the height is 15 - 4 + 1 = 12.
  EXPECT_EQ(box.lower, 20 - 1 - 15);
  EXPECT_EQ(box.upper, 20 - 1 - 4);
  EXPECT_EQ(box.width, 5);
  EXPECT_EQ(box.height, 12);
  EXPECT_EQ(box.centre, 7);
  EXPECT_EQ(MeasureInkBox(&ctx, 10, 29, &box), 0);
  EXPECT_EQ(MeasureInkBox(&ctx, -50, 6, &box), 1);  // clamped to the image
  EXPECT_EQ(box.right, 6);
  ComputeColumnInk(&ctx);
  EXPECT_EQ(ctx.columnInk[5], 12);
  EXPECT_EQ(ctx.columnInk[10], 0);
  CopyColumnStrip(&ctx, 4, 6);
  EXPECT_EQ(ctx.stripWidth, 3);
  // The strip is stored row by row, 3 wide, starting at column 4: index 1 is column 5, the first
  // inked one, and index 0 is still paper.
  EXPECT_EQ(ctx.workImage[static_cast<size_t>(4) * 3 + 1], 0);
  EXPECT_EQ(ctx.workImage[static_cast<size_t>(4) * 3 + 0], 255);
  ReleaseLineContext(&ctx);
}

TEST(CountCutPositions, IndexAmongCutsFromTheTextStart) {
  LineImage img(10, 40);
  auto line = MakeFieldLine(img, {}, 10);
  LineContext ctx;
  ASSERT_EQ(InitLineContext(&ctx, line.get(), nullptr), 1);
  ctx.textStart = 5;
  SetCutFlag(&ctx, 2, kFixedCut);  // before the text start: not counted
  SetCutFlag(&ctx, 8, kFixedCut);
  SetCutFlag(&ctx, 12, kTentativeCut);
  SetCutFlag(&ctx, 30, kFixedCut);
  // Fixed and tentative cuts count alike, numbered from 0 at the text start.
  EXPECT_EQ(CountCutPositions(&ctx, 8), 0);
  EXPECT_EQ(CountCutPositions(&ctx, 12), 1);
  EXPECT_EQ(CountCutPositions(&ctx, 30), 2);
  // Only the cuts at 8 and 12 lie before column 20, yet the answer is 3, so a result is an index
  // only when the column is itself a cut.
  EXPECT_EQ(CountCutPositions(&ctx, 20), 3);  // not a cut: the total
  ReleaseLineContext(&ctx);
}

// The sets overlap: j and the parentheses are descending, tall and narrow at once, and @ is both
// tall and wide.
TEST(CharacterShapes, SetsHoldTheirCodes) {
  for (char c : std::string("gjpqy()")) EXPECT_TRUE(IsDescenderChar(c)) << c;
  EXPECT_FALSE(IsDescenderChar('a'));
  for (char c : std::string("bdfhijkl()/\\@AZ09")) EXPECT_TRUE(IsTallChar(c)) << c;
  EXPECT_FALSE(IsTallChar('a'));
  for (char c : std::string("-ftiljI1,.:;(){}[]/\\")) EXPECT_TRUE(IsNarrowChar(c)) << c;
  EXPECT_FALSE(IsNarrowChar('m'));
  for (char c : std::string("wWMm@")) EXPECT_TRUE(IsWideChar(c)) << c;
  EXPECT_FALSE(IsWideChar('n'));
}

}  // namespace
}  // namespace engine
