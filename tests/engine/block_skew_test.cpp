/*
 * Draws small synthetic pages, white 255 with ink 0, and checks the skew measured for a block and
 * the corner test made before a block is turned. The skew cases pair level and sloped lines in
 * small and large boxes, then try an empty box, a null page and an oversized box. The corner cases
 * expect either an accepted box that has grown or a refusal that leaves the box as it was.
 */
#include "engine/image/block_skew.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Page {
  int cols, rows;
  std::vector<uint8_t> px;
  Page(int c, int r, uint8_t v = 255) : cols(c), rows(r), px(static_cast<size_t>(c) * r, v) {}
  void Set(int x, int y, uint8_t v = 0) { px[static_cast<size_t>(y) * cols + x] = v; }
  // Both ends are inclusive, unlike the edges of a block, and positions are not checked against
  // the page.
  void Fill(int x0, int y0, int x1, int y1, uint8_t v = 0) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, v);
  }
};

// A line of ink two rows thick from (x0, y) rising by one row every `run`
// columns (run 0: level).
void DrawSkewedRun(Page* p, int x0, int x1, int y, int run) {
  for (int x = x0; x <= x1; ++x) {
    // Integer division makes the steps: with x0 = 22 and run = 40, columns 22 to 61 stay level,
    // and column 178 is 156 / 40 = 3 rows higher.
    const int dy = run == 0 ? 0 : (x - x0) / run;
    p->Set(x, y - dy);
    p->Set(x, y - dy + 1);
  }
}

TEST(EstimateBlockSkew, LevelTextGivesZeroAndSlopedTextItsAngle) {
  struct Case {
    const char* name;
    int lines;  // lines of text in the block, 8 rows apart
    int run;    // columns per row of rise
    bool zero;
  };
  const Case kCases[] = {
      {"level line in a small block", 1, 0, true},
      {"sloped line in a small block", 1, 40, false},
      {"level lines in a large block", 6, 0, true},
      {"sloped lines in a large block", 6, 40, false},
  };
  for (const Case& c : kCases) {
    Page page(320, 192);
    const int x0 = 20, x1 = 180;
    // The box grows with the text: one line gives y1 = 58, six give 98. The last of six lines
    // starts at row 88, so all the ink stays inside.
    const int y0 = 40, y1 = 44 + 8 * c.lines + 6;
    for (int i = 0; i < c.lines; ++i) DrawSkewedRun(&page, x0 + 2, x1 - 2, y0 + 8 + 8 * i, c.run);
    const TextBox box{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                      static_cast<int16_t>(y1)};
    const int skew = EstimateBlockSkew(page.px.data(), box, page.cols, page.rows);
    if (c.zero) {
      EXPECT_EQ(skew, 0) << c.name;
    } else {
      // Only a nonzero value of at most 3 either way is required, so neither the sign nor the
      // exact angle is fixed here.
      EXPECT_NE(skew, 0) << c.name;
      EXPECT_GE(skew, -3) << c.name;
      EXPECT_LE(skew, 3) << c.name;
    }
  }
}

TEST(EstimateBlockSkew, EmptyLargeBlockGives180) {
  Page page(320, 192);
  const TextBox large{20, 200, 40, 100};
  EXPECT_EQ(EstimateBlockSkew(page.px.data(), large, page.cols, page.rows), 180);
  EXPECT_EQ(EstimateBlockSkew(nullptr, large, page.cols, page.rows), 0);
  // A box far larger than any reduced page is no block to measure.
  const TextBox huge{-30000, 30000, -30000, 30000};
  // The same blank page gives 0 here, not the 180 of an empty block that can be measured.
  EXPECT_EQ(EstimateBlockSkew(page.px.data(), huge, page.cols, page.rows), 0);
}

TEST(CheckRotatedBlockCorners, AcceptsABlockClearOfTheFillAndGrowsIt) {
  Page page(320, 192);
  page.Fill(40, 60, 200, 70);
  TextBox box{39, 201, 57, 73};
  ASSERT_EQ(CheckRotatedBlockCorners(page.px.data(), &box, page.cols, page.rows, 2), 1);
  EXPECT_LE(box.x0, 39);
  EXPECT_GE(box.x1, 201);
  EXPECT_LE(box.y0, 57);
  EXPECT_GE(box.y1, 73);
  // The four checks above also hold for an unchanged box. This one demands that a side really
  // moved: the sum must exceed 162 + 16 = 178.
  EXPECT_GT((box.x1 - box.x0) + (box.y1 - box.y0), (201 - 39) + (73 - 57));
}

TEST(CheckRotatedBlockCorners, RefusesBlocksItCannotTurn) {
  struct Case {
    const char* name;
    bool greyCorner;
    bool inkAcrossBorder;
  };
  const Case kCases[] = {
      {"a turned corner lands on the rotation's grey fill", true, false},
      {"the left border column has ink above and below its middle", false, true},
  };
  for (const Case& c : kCases) {
    Page page(320, 192);
    // The grey covers the box's top left corner at column 40, row 20. It is drawn before the ink,
    // which would otherwise lose its rows 25 to 60.
    if (c.greyCorner) page.Fill(0, 0, 60, 60, 128);
    // A tall block, columns 40 .. 60, rows 20 .. 150.
    page.Fill(45, 25, 55, 145);
    if (c.inkAcrossBorder) {
      // Column 41 is the first one inside the box, whose middle row is (20 + 150) / 2 = 85, so one
      // dot lies above it and one below.
      page.Set(41, 30);
      page.Set(41, 140);
    }
    TextBox box{40, 60, 20, 150};
    const TextBox before = box;
    EXPECT_EQ(CheckRotatedBlockCorners(page.px.data(), &box, page.cols, page.rows, 2), 0) << c.name;
    EXPECT_EQ(box.x0, before.x0) << c.name;
    EXPECT_EQ(box.y1, before.y1) << c.name;
  }
}

}  // namespace
}  // namespace engine
