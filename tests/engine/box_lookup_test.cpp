/*
 * Checks that a box or a character cell is matched to the text block holding it, and that the
 * context's curBlock fields then describe that block. AddBlock registers small images in a fresh
 * context, a finder is called, and its return value is compared along with the fields it wrote.
 * Where two blocks hold the box, the later one wins. After a miss the image pointer is null while
 * the sizes may still be filled in, so sizes alone don't tell a hit.
 */
#include "engine/image/box_lookup.h"

#include <gtest/gtest.h>

#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;
using testsupport::MakeBox;

TEST(BoxLookup, ContainmentNeedsTheBoxEdgeInsideTheBlock) {
  auto ctx = testsupport::NewLineContext();
  BinaryImage image(100, 50);
  AddBlock(ctx.get(), &image, 10, 20);  // box 10..111 x 20..71
  struct Case {
    const char* name;
    TextBox box;
    int found;
  };
  // The box's left and top edges may coincide with the block's, but its right and bottom edges
  // must stay below 111 and 71: 110 passes, 111 fails.
  const Case kCases[] = {
      {"inside", MakeBox(10, 110, 20, 70), 1},
      {"touches the right edge line", MakeBox(10, 111, 20, 70), 0},
      {"touches the bottom edge line", MakeBox(10, 110, 20, 71), 0},
      {"left of the block", MakeBox(9, 50, 20, 70), 0},
      {"above the block", MakeBox(10, 50, 19, 70), 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FindBlockOfBox(ctx.get(), &c.box), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(ctx->curBlockImage, image.data()) << c.name;
      EXPECT_EQ(ctx->curBlockX0, 10);
      EXPECT_EQ(ctx->curBlockY0, 20);
      EXPECT_EQ(ctx->curBlockWidth, 100);
      EXPECT_EQ(ctx->curBlockHeight, 50);
    } else {
      EXPECT_EQ(ctx->curBlockImage, nullptr) << c.name;
    }
  }
}

TEST(BoxLookup, LaterOverlappingBlockWins) {
  auto ctx = testsupport::NewLineContext();
  BinaryImage a(200, 100);
  BinaryImage b(100, 60);
  AddBlock(ctx.get(), &a, 0, 0);
  AddBlock(ctx.get(), &b, 20, 10);
  const TextBox box = MakeBox(30, 60, 20, 40);
  ASSERT_EQ(FindBlockOfBox(ctx.get(), &box), 1);
  EXPECT_EQ(ctx->curBlockImage, b.data());
  // Block b ends at column 121, so a cell over columns 150..190 fits a alone and the earlier block
  // has to be found.
  const CharCell cell{{0, 0, 0, 0}, 0, 0, 150, 190, 5, 50};
  ASSERT_EQ(FindBlockOfCell(ctx.get(), &cell), 1);
  EXPECT_EQ(ctx->curBlockImage, a.data());
}

TEST(BoxLookup, NoBlockLeavesTheFirstBlocksSizesAndNoImage) {
  auto ctx = testsupport::NewLineContext();
  BinaryImage a(80, 40);
  BinaryImage b(60, 30);
  AddBlock(ctx.get(), &a, 0, 0);
  AddBlock(ctx.get(), &b, 200, 0);
  const TextBox box = MakeBox(500, 520, 0, 10);
  EXPECT_EQ(FindBlockOfBox(ctx.get(), &box), 0);
  EXPECT_EQ(ctx->curBlockImage, nullptr);
  EXPECT_EQ(ctx->curBlockX0, 0);
  // Width 80 and height 40 are block a's, although the box at column 500 lies beyond both blocks.
  EXPECT_EQ(ctx->curBlockWidth, 80);
  EXPECT_EQ(ctx->curBlockHeight, 40);

  ctx->blockCount = 0;
  EXPECT_EQ(FindBlockOfBox(ctx.get(), &box), 0);
  ctx->blockCount = 1000;  // a corrupt count is no block at all
  EXPECT_EQ(FindBlockOfBox(ctx.get(), &box), 0);
  EXPECT_EQ(FindBlockOfBox(ctx.get(), nullptr), 0);
  EXPECT_EQ(FindBlockOfCell(ctx.get(), nullptr), 0);
  EXPECT_EQ(FindBlockOfBox(nullptr, &box), 0);
}

}  // namespace
}  // namespace engine
