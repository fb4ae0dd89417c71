#include "engine/image/ink_tighten.h"

#include <gtest/gtest.h>

#include "engine/image/box_lookup.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;
using testsupport::MakeBox;

void ExpectBox(const TextBox& b, int x0, int x1, int y0, int y1, const char* name) {
  EXPECT_EQ(b.x0, x0) << name;
  EXPECT_EQ(b.x1, x1) << name;
  EXPECT_EQ(b.y0, y0) << name;
  EXPECT_EQ(b.y1, y1) << name;
}

TEST(InkTighten, BoxShrinksToItsInk) {
  BinaryImage image(120, 100);
  image.Fill(30, 20, 59, 69);
  TextBox box = MakeBox(10, 90, 5, 90);
  TightenBoxVertically(image.data(), &box, image.cols());
  TightenBoxHorizontally(image.data(), &box, image.cols());
  ExpectBox(box, 29, 60, 19, 70, "solid block");
}

TEST(InkTighten, BoxWithoutInkCollapses) {
  BinaryImage image(60, 60);
  TextBox box = MakeBox(10, 40, 10, 40);
  TightenBoxVertically(image.data(), &box, image.cols());
  EXPECT_EQ(box.y0, 39);
  EXPECT_EQ(box.y1, 39);
  box = MakeBox(10, 40, 10, 40);
  TightenBoxHorizontally(image.data(), &box, image.cols());
  EXPECT_EQ(box.x0, 39);
  EXPECT_EQ(box.x1, 40);
}

TEST(InkTighten, TopEdgeCuttingThroughInkMovesUpToABlankRow) {
  BinaryImage image(80, 100);
  image.Fill(20, 32, 49, 79);
  // The box's top edge row 40 holds ink; the blank row 31 is within a quarter
  // of the height above it.
  TextBox box = MakeBox(19, 50, 40, 80);
  TightenBoxVertically(image.data(), &box, image.cols());
  EXPECT_EQ(box.y0, 31);
  EXPECT_EQ(box.y1, 80);
  // Farther than a quarter of the height: the edge stays.
  box = MakeBox(19, 50, 60, 80);
  TightenBoxVertically(image.data(), &box, image.cols());
  EXPECT_EQ(box.y0, 60);
}

TEST(InkTighten, DotsAboveACharacter) {
  struct Case {
    const char* name;
    int dotX0, dotX1, dotY0, dotY1;  // inclusive
    int bodyY0;
    int expectY0;
  };
  // Body 40 columns wide (30..69) down to row 99.
  const Case kCases[] = {
      {"narrow dot in the top eighth is cut", 47, 52, 12, 17, 20, 19},
      {"wide dot close to the body is kept", 35, 64, 12, 17, 20, 11},
      {"wide dot a quarter of the height above is cut", 35, 64, 12, 17, 40, 39},
  };
  for (const Case& c : kCases) {
    BinaryImage image(100, 120);
    image.Fill(30, c.bodyY0, 69, 99);
    image.Fill(c.dotX0, c.dotY0, c.dotX1, c.dotY1);
    TextBox box = MakeBox(29, 70, 11, 100);
    TightenBoxVertically(image.data(), &box, image.cols());
    EXPECT_EQ(box.y0, c.expectY0) << c.name;
    EXPECT_EQ(box.y1, 100) << c.name;
  }
}

TEST(InkTighten, LargeAndTallBoxesKeepTheirEnds) {
  struct Case {
    const char* name;
    int width;   // inner width of the body and box
    int height;  // inner height of the box
    bool cut;
  };
  const Case kCases[] = {
      {"small box", 40, 120, true},
      {"box 193 wide", 193, 120, false},
      {"tall box, inner height 96", 20, 96, true},
      {"tall box, inner height 97", 20, 97, false},
  };
  for (const Case& c : kCases) {
    BinaryImage image(260, 140);
    const int top = 10;
    // A speck two columns wide in the top rows, a gap, then the body.
    image.Fill(5 + c.width / 2, top + 1, 6 + c.width / 2, top + 2);
    image.Fill(5, top + 5, 4 + c.width, top + c.height);
    TextBox box = MakeBox(4, 5 + c.width, top, top + c.height + 1);
    TightenBoxVertically(image.data(), &box, image.cols());
    EXPECT_EQ(box.y0, c.cut ? top + 4 : top) << c.name;
  }
}

TEST(InkTighten, SpeckAtTheEndOfALineIsCutHorizontally) {
  BinaryImage image(120, 60);
  image.Fill(20, 10, 79, 49);  // body
  image.Fill(85, 28, 86, 30);  // a low speck right of it
  TextBox box = MakeBox(19, 87, 9, 50);
  TightenBoxHorizontally(image.data(), &box, image.cols());
  EXPECT_EQ(box.x0, 19);
  EXPECT_LE(box.x1, 84);
  EXPECT_GE(box.x1, 80);
}

TEST(InkTighten, BoxTightenedInTheCurrentBlock) {
  auto ctx = testsupport::NewLineContext();
  BinaryImage image(200, 100);
  image.Fill(50, 20, 89, 59);
  AddBlock(ctx.get(), &image, 300, 400);
  TextBox box = MakeBox(340, 400, 410, 470);
  ASSERT_EQ(FindBlockOfBox(ctx.get(), &box), 1);
  TightenBox(ctx.get(), &box);
  ExpectBox(box, 349, 390, 419, 460, "region coordinates");
}

TEST(InkTighten, SidesAreRecheckedAfterALargeVerticalCut) {
  auto ctx = testsupport::NewLineContext();
  BinaryImage image(200, 140);
  // A character in rows 40..99, columns 50..89, and a line of ink below it
  // (rows 115..119). The cell's box cuts through the character at column 82
  // and reaches into the line below.
  image.Fill(50, 40, 89, 99);
  image.Fill(30, 115, 120, 119);
  AddBlock(ctx.get(), &image, 0, 0);
  CharCell cell{};
  cell.x0 = 49;
  cell.x1 = 82;
  cell.y0 = 39;
  cell.y1 = 120;
  ASSERT_EQ(FindBlockOfCell(ctx.get(), &cell), 1);
  TightenCellBox(ctx.get(), &cell);
  EXPECT_EQ(cell.y0, 39);
  EXPECT_EQ(cell.y1, 100);
  EXPECT_EQ(cell.x0, 49);
  EXPECT_EQ(cell.x1, 90);  // the right edge found the blank column after the character
}

TEST(InkTighten, NothingHappensWithoutACurrentImageOrOutsideTheBlock) {
  auto ctx = testsupport::NewLineContext();
  BinaryImage image(50, 50);
  image.Fill(10, 10, 20, 20);
  AddBlock(ctx.get(), &image, 0, 0);
  TextBox box = MakeBox(5, 30, 5, 30);
  ctx->curBlockImage = nullptr;
  TightenBox(ctx.get(), &box);
  ExpectBox(box, 5, 30, 5, 30, "no image");
  ASSERT_EQ(FindBlockOfBox(ctx.get(), &box), 1);
  TextBox outside = MakeBox(40, 90, 5, 30);  // reaches past the block's image
  TightenBox(ctx.get(), &outside);
  ExpectBox(outside, 40, 90, 5, 30, "outside");
  TightenBox(nullptr, &box);
  TightenBox(ctx.get(), nullptr);
}

}  // namespace
}  // namespace engine
