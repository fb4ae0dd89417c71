#include "engine/image/xy_cut.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/layout_fixture.h"

namespace engine {
namespace {

using testsupport::Box;
using testsupport::LayoutPage;
using testsupport::NewLayoutContext;
using testsupport::PrepareWorkspace;

TEST(BuildInkRuns, CountsInkFromColumnAndRowOneAndWrapsAt256) {
  LayoutPage page(400, 8);
  page.Fill(0, 0, 399, 0);      // row 0 and column 0 are never counted
  page.Fill(0, 3, 0, 7);
  page.Fill(1, 2, 300, 2);      // 300 ink pixels in row 2
  page.Fill(5, 1, 5, 6);        // column 5, rows 1 .. 6
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 0, 399, 0, 7, {});
  EXPECT_EQ(RowRunAt(ws, 399, 0), 0);
  EXPECT_EQ(ColumnRunAt(ws, 0, 7), 0);
  EXPECT_EQ(RowRunAt(ws, 10, 2), 10);
  EXPECT_EQ(RowInk(ws, 2, 0, 300), 300 - 256);  // the byte wrapped once
  EXPECT_EQ(RowInk(ws, 2, 250, 260), 4 - 250);  // a wrap inside the span reads negative
  EXPECT_EQ(ColumnInk(ws, 5, 0, 7), 6);
  EXPECT_EQ(ColumnInk(ws, 5, 2, 4), 2);
  EXPECT_EQ(RowInk(ws, 5, 0, 4), 0);
  // Reads outside the page are zero bytes and paper.
  EXPECT_EQ(RowRunAt(ws, 400, 2), 0);
  EXPECT_EQ(PagePixel(ws, -1, 2), 255);
}

TEST(WhitePath, RowsPassAroundInkWithPaperBesideIt) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> ink;  // inclusive rectangles x0, y0, x1, y1
    int passable;
  };
  // The tested row is 10 of the rectangle columns 0 .. 40.
  const Case kCases[] = {
      {"empty row", {}, 1},
      {"run with paper above", {{10, 10, 20, 10}, {10, 11, 25, 14}}, 1},
      {"run with paper below", {{10, 6, 25, 9}, {10, 10, 20, 10}}, 1},
      {"stroke through the row", {{15, 5, 15, 15}}, 0},
      {"run with ink above and below it", {{10, 9, 22, 9}, {10, 10, 20, 10}, {8, 11, 22, 11}}, 0},
      {"grey fill does not end a run", {{5, 9, 30, 9}, {5, 11, 30, 11}, {10, 10, 20, 10}}, 0},
  };
  for (const Case& c : kCases) {
    LayoutPage page(50, 30);
    for (const auto& r : c.ink) page.Fill(r[0], r[1], r[2], r[3]);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 0, 49, 0, 29, {});
    EXPECT_EQ(IsRowPassable(ws, 10, 0, 40), c.passable) << c.name;
  }
  // The column test is the row test turned by a quarter.
  LayoutPage page(30, 50);
  page.Fill(5, 15, 15, 15);
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 0, 29, 0, 49, {});
  EXPECT_EQ(IsColumnPassable(ws, 10, 0, 40), 0);
  EXPECT_EQ(IsColumnPassable(ws, 20, 0, 40), 1);
}

TEST(CutAtRowGaps, CutsAtRunsOfFourEmptyRows) {
  struct Case {
    int emptyRows;
    int entries;
  };
  const Case kCases[] = {{3, 1}, {4, 2}, {9, 2}};
  for (const Case& c : kCases) {
    LayoutPage page(200, 120);
    page.Fill(20, 20, 180, 50);
    page.Fill(20, 51 + c.emptyRows, 180, 100);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 10, 190, 10, 110, {Box(10, 190, 10, 110)});
    EXPECT_EQ(CutAtRowGaps(ws), 1);
    ASSERT_EQ(ws->blockCount, c.entries) << c.emptyRows;
    if (c.entries == 2) {
      // Topmost part first, each fitted to its ink.
      EXPECT_EQ(ws->blocks[0].y1, 51);
      EXPECT_EQ(ws->blocks[0].x0, 19);
      EXPECT_EQ(ws->blocks[0].x1, 181);
      EXPECT_EQ(ws->blocks[1].y0, 50 + c.emptyRows);
    }
  }
}

TEST(CutAtRowGaps, AHundredthGapFailsThePass) {
  LayoutPage page(100, 560);
  for (int y = 10; y < 550; y += 5) page.Fill(10, y, 90, y);
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 95, 2, 555, {Box(5, 95, 2, 555)});
  EXPECT_EQ(CutAtRowGaps(ws), -1);
  EXPECT_EQ(ws->blockCount, 1);  // a failed pass leaves the count as it was
}

TEST(CutAtColumnGaps, TwoInkPixelsCloseTogetherAreNotAGap) {
  struct Case {
    int apart;
    int entries;
  };
  // Two ink bands 7 empty columns apart, a column in the middle holding two ink
  // pixels: closer than 14 rows they are a mark and no 4-column gap remains.
  const Case kCases[] = {{13, 1}, {14, 2}};
  for (const Case& c : kCases) {
    LayoutPage page(200, 100);
    page.Fill(20, 20, 99, 79);
    page.Fill(107, 20, 180, 79);
    page.Fill(103, 30, 103, 30);
    page.Fill(103, 30 + c.apart, 103, 30 + c.apart);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 10, 190, 10, 90, {Box(10, 190, 10, 90)});
    EXPECT_EQ(CutAtColumnGaps(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.apart;
  }
}

TEST(CutAtColumnGaps, RegularGapsKeepAWideBlockWhole) {
  struct Case {
    const char* name;
    std::vector<int> starts;  // words 20 wide
    int entries;
  };
  const Case kCases[] = {
      {"evenly spaced words", {20, 50, 80, 110, 140}, 1},
      {"one gap stands out", {20, 50, 80, 140, 170}, 2},
  };
  for (const Case& c : kCases) {
    LayoutPage page(220, 200);
    for (int x : c.starts) page.Fill(x, 90, x + 19, 105);
    // The block is low against a tall region (bh < RH * 7 / 8).
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 10, 200, 10, 120, {Box(10, 200, 85, 110)});
    EXPECT_EQ(CutAtColumnGaps(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

TEST(CutAlongWhitePaths, CutsLinesApartWhereAPathCrosses) {
  struct Case {
    const char* name;
    bool bridge;  // a stroke joining the two lines
    int entries;
  };
  const Case kCases[] = {{"one empty row between the lines", false, 2}, {"a stroke joins the lines", true, 1}};
  for (const Case& c : kCases) {
    LayoutPage page(300, 120);
    page.Word(20, 20, 12, 14, 16);
    page.Word(20, 37, 12, 14, 16);
    if (c.bridge) page.Fill(40, 35, 40, 38);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 10, 290, 10, 110, {Box(18, 214, 18, 54)});
    EXPECT_EQ(CutAlongWhitePaths(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

// A standing card lies on the page on its side: its lines of small print
// stand side by side, each a few columns wide, two columns of paper apart.
// No row path crosses such a block, and each line is cut out at its columns.
TEST(CutAlongWhitePaths, CutsStandingLinesOfSmallPrintApart) {
  struct Case {
    const char* name;
    int lineWidth;  // inked columns of each line
    int entries;
  };
  const Case kCases[] = {
      {"ten standing lines", 5, 10},
      {"ten squat pieces are no standing lines", 15, 1},
  };
  for (const Case& c : kCases) {
    LayoutPage page(300, 120);
    const int pitch = c.lineWidth + 2;
    for (int k = 0; k < 10; ++k) page.Fill(20 + k * pitch, 30, 20 + k * pitch + c.lineWidth - 1, 69);
    auto ctx = NewLayoutContext();
    const int right = 20 + 10 * pitch - 2;
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 10, right + 10, 10, 110, {Box(19, right + 1, 29, 70)});
    EXPECT_EQ(CutAlongWhitePaths(ws), 1) << c.name;
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

// A tall block of standing lines is cut at its column paths when its lines
// are all of ordinary print, or all of small print (the later passes lost
// those). A line of small print among lines of ordinary print is narrower
// than a part the cut keeps, so the block stays whole for the later passes,
// which cut it into lines read beside their neighbours (a block of one line
// of ordinary print, binarised on its own, reads worse).
TEST(CutAlongWhitePaths, CutsATallBlockOfStandingLinesOfOnePrintSize) {
  struct Case {
    const char* name;
    int lineWidth;        // inked columns of each line
    int thirdLineWidth;   // inked columns of the third line
    int entries;
  };
  const Case kCases[] = {
      {"six standing lines of ordinary print", 8, 8, 6},
      {"a line of small print among them", 8, 5, 1},
      {"six standing lines of small print", 5, 5, 6},
  };
  for (const Case& c : kCases) {
    LayoutPage page(140, 140);
    int x = 20;
    for (int k = 0; k < 6; ++k) {
      const int width = k == 2 ? c.thirdLineWidth : c.lineWidth;
      page.Fill(x, 20, x + width - 1, 109);
      x += width + 2;
    }
    const int right = x - 2;
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 10, right + 10, 10, 120, {Box(19, right + 1, 19, 110)});
    EXPECT_EQ(CutAlongWhitePaths(ws), 1) << c.name;
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

TEST(LayoutList, WritingAtIndex149FailsAfterWriting) {
  LayoutPage page(10, 10);
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 0, 9, 0, 9, {});
  for (int k = 0; k < 148; ++k) ws->valid[k] = 1;
  int count = 148;
  EXPECT_EQ(AppendLayoutEntry(ws, &count, 1, 2, 3, 4), 1);
  EXPECT_EQ(AppendLayoutEntry(ws, &count, 1, 2, 3, 4), -1);
  EXPECT_EQ(count, 150);
  EXPECT_EQ(AppendLayoutEntry(ws, &count, 1, 2, 3, 4), -1);  // full: nothing written
  EXPECT_EQ(count, 150);
  ws->valid[3] = 0;
  CompactLayoutList(ws, 150);
  EXPECT_EQ(ws->blockCount, 149);
}

}  // namespace
}  // namespace engine
