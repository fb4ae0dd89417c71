/*
 * Checks the steps that turn raw layout blocks into the final list of text blocks: ordering,
 * reviewing, cleaning and emitting. The review and cleaning tests put hand-made boxes into a
 * workspace over a synthetic page, and a block is discarded by clearing its entry in the valid
 * flags, not by removing it from the list. EmitTextBlocks then writes the surviving blocks, their
 * angles and the count into the context. Rows grow downwards, so a larger y is lower on the page.
 */
#include "engine/image/block_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/fields/recognizer_storage.h"
#include "tests/engine/layout_fixture.h"

namespace engine {
namespace {

using testsupport::Box;
using testsupport::LayoutPage;
using testsupport::NewLayoutContext;
using testsupport::PrepareWorkspace;

// A result of -1 puts a first. In the third case a starts at row 115, below b's middle at 110, so
// it counts as a lower row and comes first although it stands to the right. Equal boxes give 1,
// not 0, so the comparison is no strict ordering of the kind std::sort requires.
TEST(CompareBlocks, OrdersFromTheBottomUpAndLeftToRightWithinARow) {
  struct Case {
    const char* name;
    LayoutBlock a, b;
    int result;
  };
  const Case kCases[] = {
      {"same row, a left of b", Box(10, 50, 100, 120), Box(60, 90, 102, 121), -1},
      {"same row, a right of b", Box(60, 90, 102, 121), Box(10, 50, 100, 120), 1},
      {"similar heights, a's top below b's middle", Box(200, 250, 115, 135), Box(10, 50, 100, 120), -1},
      {"similar heights, a clearly above b", Box(10, 50, 60, 80), Box(200, 250, 100, 120), 1},
      {"different heights, a wholly below b", Box(200, 250, 130, 135), Box(10, 50, 60, 120), -1},
      {"different heights, b wholly below a", Box(10, 50, 60, 120), Box(200, 250, 130, 135), 1},
      {"different heights, overlapping rows", Box(10, 50, 60, 120), Box(200, 250, 100, 105), -1},
      {"a block against itself", Box(10, 50, 60, 120), Box(10, 50, 60, 120), 1},
  };
  for (const Case& c : kCases) EXPECT_EQ(CompareBlocks(&c.a, &c.b), c.result) << c.name;
}

bool SameBox(const LayoutBlock& a, const LayoutBlock& b) {
  return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1;
}

TEST(SortLayoutBlocks, StaysInBoundsAndKeepsEveryEntryWhateverTheComparatorSays) {
  struct Case {
    const char* name;
    std::vector<LayoutBlock> blocks;
  };
  const Case kCases[] = {
      {"identical boxes", std::vector<LayoutBlock>(150, Box(10, 50, 10, 30))},
      // Pairwise orders that form a cycle: each claims to come first.
      {"cycle", {Box(10, 60, 100, 120), Box(70, 120, 95, 112), Box(0, 40, 88, 106), Box(10, 60, 100, 120)}},
      {"page", {Box(20, 100, 10, 20), Box(20, 120, 60, 72), Box(150, 200, 61, 71), Box(20, 90, 120, 140)}},
  };
  for (const Case& c : kCases) {
    std::vector<LayoutBlock> sorted = c.blocks;
    SortLayoutBlocks(sorted.data(), static_cast<int>(sorted.size()));
    ASSERT_EQ(sorted.size(), c.blocks.size());
    // Comparing how often each box occurs before and after catches an entry lost or overwritten by
    // a copy of another, which the unchanged vector size would not show. The order itself is
    // checked only for the page case below.
    for (const LayoutBlock& b : c.blocks) {
      const auto want = std::count_if(c.blocks.begin(), c.blocks.end(), [&](const LayoutBlock& o) { return SameBox(o, b); });
      const auto got = std::count_if(sorted.begin(), sorted.end(), [&](const LayoutBlock& o) { return SameBox(o, b); });
      EXPECT_EQ(got, want) << c.name;
    }
  }
  // The lowest box comes first. The boxes at rows 60 and 61 share a row and go left to right, and
  // the top box ends the list.
  std::vector<LayoutBlock> page = kCases[2].blocks;
  SortLayoutBlocks(page.data(), 4);
  EXPECT_TRUE(SameBox(page[0], Box(20, 90, 120, 140)));
  EXPECT_TRUE(SameBox(page[1], Box(20, 120, 60, 72)));
  EXPECT_TRUE(SameBox(page[2], Box(150, 200, 61, 71)));
  EXPECT_TRUE(SameBox(page[3], Box(20, 100, 10, 20)));
  // Nothing happens to an empty or missing list.
  SortLayoutBlocks(nullptr, 5);
  SortLayoutBlocks(page.data(), 0);
}

// The gap is measured per axis, not diagonally. In the second pair the columns are 10 apart and
// the rows 50 - 18 = 32, so the result is 32; boxes that overlap both ways give 0.
TEST(BoxGap, IsTheLargerOfTheTwoGaps) {
  EXPECT_EQ(BoxGap(Box(10, 20, 10, 20), Box(30, 40, 12, 18)), 10);
  EXPECT_EQ(BoxGap(Box(30, 40, 12, 18), Box(10, 20, 50, 60)), 32);
  EXPECT_EQ(BoxGap(Box(10, 20, 10, 20), Box(15, 40, 15, 18)), 0);
}

// A landscape page 320 x 192 with the region 10 .. 310 x 10 .. 182.
struct Review {
  LayoutPage page{320, 192};
  std::unique_ptr<RecognizerStorage> ctx = NewLayoutContext();
  // The workspace belongs to this context and is changed by the calls under test, so each table
  // case builds a fresh Review.
  LayoutWorkspace* Prepare(const std::vector<LayoutBlock>& entries) {
    return PrepareWorkspace(ctx.get(), &page, 10, 310, 10, 182, entries);
  }
};

// The first two cases differ in distance: the neighbour is 110 columns away in one and 10 in the
// other. The last two differ in size: a quarter of the page height is 48 rows, so a square of 25
// is dropped and one of 55 stays.
TEST(ReviewBlock, DropsStrayMarksPicturesAndLoneCharacters) {
  struct Case {
    const char* name;
    std::vector<LayoutBlock> entries;  // entry 0 is reviewed
    int drop;
  };
  const Case kCases[] = {
      {"small block in the upper half far from the rest", {Box(260, 300, 20, 40), Box(20, 150, 100, 112)}, 1},
      {"small block in the upper half next to a line", {Box(260, 300, 20, 40), Box(20, 250, 22, 36)}, 0},
      {"picture: taller than wide on a landscape page", {Box(200, 250, 100, 180), Box(20, 180, 120, 132)}, 1},
      {"text line", {Box(20, 220, 120, 132)}, 0},
      {"lone square character", {Box(100, 125, 120, 145), Box(20, 90, 60, 72)}, 1},
      {"square block over a quarter of the page high", {Box(40, 95, 100, 155)}, 0},
  };
  for (const Case& c : kCases) {
    Review r;
    LayoutWorkspace* ws = r.Prepare(c.entries);
    EXPECT_EQ(ReviewBlock(ws, 0), c.drop) << c.name;
  }
}

// The boxes are 2 columns apart and merge into 100 to 142 by 100 to 121. At 42 x 21 the result is
// no longer a lone square, and the review keeps it. The absorbed entry loses its valid flag; the
// line in another row is untouched.
TEST(ReviewBlock, AbsorbsTheNextCharacterOfItsRow) {
  Review r;
  LayoutWorkspace* ws = r.Prepare({Box(100, 120, 100, 120), Box(122, 142, 101, 121), Box(20, 90, 60, 72)});
  EXPECT_EQ(ReviewBlock(ws, 0), 0);
  EXPECT_EQ(ws->blocks[0].x1, 142);
  EXPECT_EQ(ws->blocks[0].y1, 121);
  EXPECT_EQ(ws->valid[1], 0);
  EXPECT_EQ(ws->valid[2], 1);
}

TEST(DropThinBlockAbove, KillsARuleJustAboveTheDroppedBlock) {
  struct Case {
    const char* name;
    LayoutBlock rule;
    int killed;
  };
  const Case kCases[] = {
      {"rule just above, same width", Box(52, 148, 90, 98), 1},
      {"rule far above", Box(52, 148, 60, 68), 0},
      {"rule of another width", Box(10, 148, 90, 98), 0},
  };
  for (const Case& c : kCases) {
    std::vector<LayoutBlock> list = {Box(50, 150, 100, 140), c.rule};
    // Entry 0 is the block already dropped, and its index is passed on so that the rule above it
    // can be found. The rule that goes is 96 wide against 100 and ends 2 rows above it; the others
    // end 32 rows above or are 138 wide.
    std::vector<int> valid = {0, 1};
    DropThinBlockAbove(list.data(), valid.data(), 0, 2);
    EXPECT_EQ(valid[1], c.killed ? 0 : 1) << c.name;
  }
}

// Height can save a narrow block: 6 x 15 goes but 6 x 40 stays, while 4 columns are too few even
// at 40 rows. Half the region is 150 x 86, so the 160 x 90 block passes it both ways and goes, and
// the 140 wide one stays.
TEST(CleanBlocks, DropsBlocksTooSmallOrCoveringMostOfThePage) {
  struct Case {
    const char* name;
    LayoutBlock block;
    bool kept;
  };
  const Case kCases[] = {
      {"6 wide", Box(100, 106, 120, 135), false},
      {"7 wide", Box(100, 107, 120, 135), true},
      {"6 wide, a standing line of small print", Box(100, 106, 120, 160), true},
      {"4 wide however high", Box(100, 104, 120, 160), false},
      {"over 3/8 of the page and half the region both ways", Box(20, 180, 50, 140), false},
      {"large but not half the region wide", Box(20, 160, 50, 140), true},
  };
  for (const Case& c : kCases) {
    Review r;
    LayoutWorkspace* ws = r.Prepare({c.block});
    CleanBlocks(ws);
    EXPECT_EQ(ws->valid[0] == 1, c.kept) << c.name;
  }
}

TEST(CleanBlocks, ShavesTheGreyCornerOfARotatedPage) {
  Review r;
  // Grey fill of the page rotation in the triangle x + y < 120.
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 320; ++x)
      if (x + y < 120) r.page.at(x, y) = 128;
  LayoutWorkspace* ws = r.Prepare({Box(10, 40, 100, 140)});
  CleanBlocks(ws);
  ASSERT_EQ(ws->valid[0], 1);
  // In row 101, column 18 is still grey (18 + 101 = 119) and column 19 is the first on the page
  // (120).
  EXPECT_EQ(ws->blocks[0].x0, 19);  // first column whose pixel one row in is on the page
  EXPECT_EQ(ws->blocks[0].y0, 101);  // the edge row moves one row inward
  EXPECT_EQ(ws->blocks[0].x1, 40);
  EXPECT_EQ(ws->blocks[0].y1, 140);
}

// With 50 blocks nothing is cut down to the limit: the call fails with -1 and a count of 0, the
// same as for an empty list.
TEST(EmitTextBlocks, WritesAtMost49Blocks) {
  struct Case {
    int alive;
    int result;
    int count;
  };
  const Case kCases[] = {{0, -1, 0}, {1, 1, 1}, {49, 1, 49}, {50, -1, 0}};
  for (const Case& c : kCases) {
    Review r;
    std::vector<LayoutBlock> entries;
    // Boxes of 30 x 10 fill a grid seven to a row, 40 columns and 20 rows apart, so none overlap
    // and all stay below the 14 rows from which a block may get its own skew.
    for (int i = 0; i < c.alive; ++i) entries.push_back(Box(20 + (i % 7) * 40, 50 + (i % 7) * 40, 10 + (i / 7) * 20, 20 + (i / 7) * 20));
    LayoutWorkspace* ws = r.Prepare(entries);
    r.ctx->pageSkew = -3;
    EXPECT_EQ(EmitTextBlocks(r.page.data(), 320, 192, r.ctx.get()), c.result) << c.alive;
    EXPECT_EQ(r.ctx->blockCount, c.count) << c.alive;
    if (c.result == 1) {
      EXPECT_EQ(r.ctx->blocks[0]->angle, -3);
      // The region shrinks from the prepared 10 to 310 by 10 to 182 to the bounds of the blocks.
      // With 49 blocks the last grid row is 6, so it ends at 20 + 6 * 20 = 140.
      EXPECT_EQ(ws->regionX0, 20);
      EXPECT_EQ(ws->regionY0, 10);
      EXPECT_EQ(ws->regionY1, 20 + ((c.alive - 1) / 7) * 20);
    }
  }
}

TEST(EmitTextBlocks, LargeBlocksGetTheirOwnSkewFrom14RowsHigh) {
  struct Case {
    int height;
    bool corrected;
  };
  const Case kCases[] = {{13, false}, {14, true}};
  for (const Case& c : kCases) {
    Review r;
    const int y0 = 50, y1 = 50 + c.height;
    // A line rising from the bottom left to the top right of the block.
    for (int x = 21; x <= 119; ++x) {
      // At height 14 the line climbs from row 62 to row 52 over 98 columns, a slope clearly
      // different from the page skew, and its two rows of ink stay inside the box.
      const int y = y1 - 2 - (x - 21) * (c.height - 4) / 98;
      r.page.at(x, y) = 0;
      r.page.at(x, y + 1) = 0;
    }
    r.Prepare({Box(20, 120, y0, y1)});
    // This has to follow Prepare, which sets a region 300 wide. The block is 100 wide and would
    // then be only a third of it, not the half this test needs.
    r.ctx->layout.regionX0 = 10;
    r.ctx->layout.regionX1 = 210;  // the block is half the region wide
    r.ctx->pageSkew = 2;
    ASSERT_EQ(EmitTextBlocks(r.page.data(), 320, 192, r.ctx.get()), 1);
    if (c.corrected) {
      // Only a departure from the page skew of 2 is checked, not the exact angle measured.
      EXPECT_NE(r.ctx->blocks[0]->angle, 2) << c.height;
    } else {
      EXPECT_EQ(r.ctx->blocks[0]->angle, 2) << c.height;
    }
  }
}

}  // namespace
}  // namespace engine
