/*
 * Checks that leaning strokes in a box are sheared upright in the image itself, and that upright
 * text keeps its pixels. FindBlockOfBox has to run first, because CorrectBoxSlant works on the
 * block the context holds as current and returns -1 when that image is null. Success is 1, and the
 * box may be tightened around the ink; a box too wide, empty or outside the image gives -1, a null
 * context -5.
 */
#include "engine/image/box_slant.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/image/box_lookup.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;
using testsupport::MakeBox;

// Largest ink count of one column in rows y0 .. y1.
int PeakColumn(const BinaryImage& image, int y0, int y1) {
  int best = 0;
  for (int x = 0; x < image.cols(); ++x) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += image.get(x, y) == 0;
    if (n > best) best = n;
  }
  return best;
}

TEST(BoxSlant, ItalicStrokesAreStraightened) {
  // Strokes 3 wide and 40 high leaning one column per 4 rows, 20 apart.
  BinaryImage image(600, 60);
  for (int s = 0; s < 20; ++s) {
    // The term r / 4 moves the stroke one column right after 4 rows, so a column meets ink in 3 x
    // 4 = 12 rows, against 40 once the stroke is upright.
    for (int r = 0; r < 40; ++r) image.Fill(40 + s * 25 + r / 4, 10 + r, 42 + s * 25 + r / 4, 10 + r);
  }
  auto ctx = testsupport::NewLineContext();
  AddBlock(ctx.get(), &image, 0, 0);
  TextBox box = MakeBox(30, 560, 9, 50);
  ASSERT_EQ(FindBlockOfBox(ctx.get(), &box), 1);
  const int before = PeakColumn(image, 10, 49);
  ASSERT_EQ(CorrectBoxSlant(ctx.get(), &box), 1);
  EXPECT_GT(PeakColumn(image, 10, 49), 2 * before);
  // The shear may move ink but not lose or double it: 20 strokes of 40 rows by 3 columns stay
  // 2,400 pixels.
  EXPECT_EQ(image.CountInk(), 20 * 40 * 3);
}

TEST(BoxSlant, UprightTextIsLeftAlone) {
  BinaryImage image(600, 60);
  image.Word(40, 10, 12, 30, 36, 8);
  BinaryImage copy = image;
  auto ctx = testsupport::NewLineContext();
  AddBlock(ctx.get(), &image, 0, 0);
  TextBox box = MakeBox(30, 560, 9, 47);
  ASSERT_EQ(FindBlockOfBox(ctx.get(), &box), 1);
  ASSERT_EQ(CorrectBoxSlant(ctx.get(), &box), 1);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 600; ++x) ASSERT_EQ(image.get(x, y), copy.get(x, y)) << x << "," << y;
  // The box shrinks from 30..560 to the columns just outside the ink: 39 before the first letter
  // at 40, and 488 after twelve steps of 38 less the last gap of 8.
  EXPECT_EQ(box.x0, 39);
  EXPECT_EQ(box.x1, 40 + 12 * 38 - 8);
}

TEST(BoxSlant, RefusedBoxes) {
  BinaryImage wide(3700, 40);
  // The bar covers columns 10..3650, which is 3,641 of them, so the width limit is passed by the
  // ink and not just by the box.
  wide.Fill(10, 10, 3650, 12);
  wide.Fill(10, 20, 20, 30);
  wide.Fill(3640, 20, 3650, 30);
  auto ctx = testsupport::NewLineContext();
  AddBlock(ctx.get(), &wide, 0, 0);
  TextBox box = MakeBox(5, 3660, 5, 35);
  ASSERT_EQ(FindBlockOfBox(ctx.get(), &box), 1);
  EXPECT_EQ(CorrectBoxSlant(ctx.get(), &box), -1);  // 3,600 pixels or more
  BinaryImage empty(200, 40);
  auto ctx2 = testsupport::NewLineContext();
  AddBlock(ctx2.get(), &empty, 0, 0);
  TextBox box2 = MakeBox(5, 190, 5, 35);
  ASSERT_EQ(FindBlockOfBox(ctx2.get(), &box2), 1);
  EXPECT_EQ(CorrectBoxSlant(ctx2.get(), &box2), -1);  // empty histograms
  // The block is 200 columns wide and is still the current one, so a right edge at 400 leaves it.
  TextBox outside = MakeBox(5, 400, 5, 35);
  EXPECT_EQ(CorrectBoxSlant(ctx2.get(), &outside), -1);
  EXPECT_EQ(ShearBoxRows(ctx2.get(), &box2, 0, 5), -1);
  ctx2->curBlockImage = nullptr;
  EXPECT_EQ(CorrectBoxSlant(ctx2.get(), &box2), -1);
  EXPECT_EQ(CorrectBoxSlant(nullptr, &box2), -5);
}

}  // namespace
}  // namespace engine
