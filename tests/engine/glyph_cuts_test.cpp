/*
 * Checks how ink is divided into components and cut columns, and how a character's cell is rid of
 * ink that is not its own. The first tests pass bare pixels to the search functions. The cell
 * tests build a context through LineFixture, stop if its initResult is not 1, and then look at the
 * strip copy in workImage and at the ink box in candidates.
 */
#include "engine/fields/second_pass/glyph_cuts.h"

#include <gtest/gtest.h>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

TEST(FindConnectedComponents, BoxesOfSeparateAndJoinedInk) {
  // LineImage takes rows before columns, while Fill takes left, top, right, bottom, all inclusive.
  // FindConnectedComponents wants the width first, so the two sizes swap places in the call.
  LineImage img(20, 30);
  img.Fill(2, 2, 5, 15);    // a stem
  img.Fill(6, 14, 12, 15);  // joined to it at the foot
  img.Fill(20, 3, 22, 5);   // a speck
  ComponentBox boxes[kMaxComponents];
  int count = 0, largest = -1;
  FindConnectedComponents(img.pixels.data(), 30, 20, boxes, &count, &largest);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(largest, 0);
  EXPECT_EQ(boxes[0].left, 2);
  EXPECT_EQ(boxes[0].right, 12);
  EXPECT_EQ(boxes[0].top, 2);
  EXPECT_EQ(boxes[0].bottom, 15);
  EXPECT_EQ(boxes[1].left, 20);
  EXPECT_EQ(boxes[1].bottom, 5);
}

TEST(FindConnectedComponents, TwentiethComponentEndsTheSearch) {
  LineImage img(5, 100);
  // The specks start every 4 columns, so the twentieth one, index 19, starts at 19 x 4 = 76. The
  // boxes array has room for kMaxComponents entries, so the search has to end there even though 5
  // specks remain.
  for (int x = 0; x < 100; x += 4) img.Fill(x, 1, x + 1, 2);  // 25 specks
  ComponentBox boxes[kMaxComponents];
  int count = 0, largest = -1;
  FindConnectedComponents(img.pixels.data(), 100, 5, boxes, &count, &largest);
  EXPECT_EQ(count, kMaxComponents);
  EXPECT_EQ(boxes[19].left, 76);
}

TEST(FindCutColumns, BlankColumnAfterInkIsACut) {
  LineImage img(20, 30);
  img.Fill(0, 2, 9, 17);
  img.Fill(12, 2, 25, 17);
  int cuts[31];
  int count = 0;
  // Here the rows come before the columns, unlike in FindConnectedComponents. Ink ends at column
  // 9, so column 10 must be among the cuts; others are allowed.
  FindCutColumns(img.pixels.data(), 20, 30, cuts, &count, 20);
  ASSERT_GE(count, 2);
  EXPECT_EQ(cuts[0], 0);
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || cuts[i] == 10;
  EXPECT_TRUE(found);
}

TEST(CleanCharCell, SingleComponentChangesNothing) {
  LineImage img(30, 40);
  img.Fill(5, 5, 15, 25);
  LineFixture f(std::move(img), EvenChars(u"o", 0, 20, 5, 21), 10, 0, 20);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->candidates.count = 1;
  f.ctx->candidates.codes[0] = 'o';
  f.ctx->candidates.distances[0] = 900;  // skips the position check
  // The ink box is measured before the cleaning, on the same columns the cleaning is given.
  ASSERT_EQ(MeasureInkBox(f.ctx.get(), 0, 20, &f.ctx->candidates.box), 1);
  const std::vector<uint8_t> before(f.ctx->lineImage);
  EXPECT_EQ(CleanCharCell(f.ctx.get(), 0, 20), 0);
  // Both end columns belong to the strip: 20 - 0 + 1 = 21.
  EXPECT_EQ(f.ctx->stripWidth, 21);
}

TEST(CleanCharCell, SpeckOverTheLetterIsWhitened) {
  LineImage img(30, 40);
  img.Fill(5, 8, 15, 25);  // the letter
  img.Fill(9, 2, 10, 3);   // a speck above it
  LineFixture f(std::move(img), EvenChars(u"o", 0, 20, 2, 24), 10, 0, 20);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->candidates.count = 1;
  f.ctx->candidates.codes[0] = 'o';
  f.ctx->candidates.distances[0] = 900;
  ASSERT_EQ(MeasureInkBox(f.ctx.get(), 0, 20, &f.ctx->candidates.box), 1);
  ASSERT_EQ(CleanCharCell(f.ctx.get(), 0, 20), 1);
  const int w = f.ctx->stripWidth;
  EXPECT_EQ(f.ctx->workImage[static_cast<size_t>(2) * w + 9], 255);
  EXPECT_EQ(f.ctx->workImage[static_cast<size_t>(10) * w + 9], 0);
  // Box rows count upwards from the bottom of the image, so the letter's top row 8 becomes 21. An
  // upper of 27 would mean that the speck at row 2 was still included.
  EXPECT_EQ(f.ctx->candidates.box.upper, 30 - 1 - 8);
  EXPECT_EQ(f.ctx->candidates.box.width, 11);
}

TEST(TrimEdgeOverhang, NeighboursHookAtTheEdgeIsWhitened) {
  // A letter at columns 4..15, rows 8..25 of a strip of columns 0..19, and a
  // second piece of ink at the strip's first column.
  struct Case {
    const char* name;
    int top, bottom, right;  // the piece's rows and last column
    int changed;
  };
  // The letter's rows end at 25 and its columns start at 4. Only the first piece lies both below
  // those rows and left of those columns; the second shares rows with the letter, the third shares
  // columns 4..6.
  const Case kCases[] = {
      {"hook below and beside the letter", 26, 28, 1, 1},
      {"broken stroke beside the letter in its rows", 12, 20, 1, 0},
      {"piece under the letter's columns", 27, 28, 6, 0},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 40);
    img.Fill(4, 8, 15, 25);
    img.Fill(0, c.top, c.right, c.bottom);
    LineFixture f(std::move(img), EvenChars(u"e", 0, 20, 2, 27), 7, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    CopyColumnStrip(f.ctx.get(), 0, 19);
    // The box is cleared so that the values checked below can only come from TrimEdgeOverhang,
    // which works on the strip copied just before.
    f.ctx->candidates.box = InkBox{};
    EXPECT_EQ(TrimEdgeOverhang(f.ctx.get(), 0), c.changed) << c.name;
    const int w = f.ctx->stripWidth;
    EXPECT_EQ(f.ctx->workImage[static_cast<size_t>(c.top) * w], c.changed ? 255 : 0) << c.name;
    EXPECT_EQ(f.ctx->workImage[static_cast<size_t>(10) * w + 5], 0) << c.name;
    if (c.changed) {
      EXPECT_EQ(f.ctx->candidates.box.left, 4);
      EXPECT_EQ(f.ctx->candidates.box.height, 18);
      EXPECT_EQ(f.ctx->candidates.box.lower, 30 - 1 - 25);
    }
  }
}

TEST(CleanCharCell, CjkLinesAreOnlyCopied) {
  LineImage img(30, 40);
  img.Fill(5, 8, 15, 25);
  img.Fill(9, 2, 10, 3);
  LineFixture f(std::move(img), EvenChars(u"中", 0, 20, 2, 24), 10, 1, 20);
  ASSERT_EQ(f.initResult, 1);
  EXPECT_EQ(CleanCharCell(f.ctx.get(), 0, 20), 0);
  // The same speck as in the whitening test above is still ink in the copy.
  EXPECT_EQ(f.ctx->workImage[static_cast<size_t>(2) * f.ctx->stripWidth + 9], 0);
}

}  // namespace
}  // namespace engine
