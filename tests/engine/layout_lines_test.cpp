#include "engine/image/layout_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/layout_fixture.h"

namespace engine {
namespace {

using testsupport::Box;
using testsupport::LayoutPage;
using testsupport::NewLayoutContext;
using testsupport::PrepareWorkspace;

TEST(CutIntoLines, OnlyALargeSingleLineBlockIsScannedAgainFinely) {
  struct Case {
    const char* name;
    int regionRows;
    int entries;
  };
  // A 200 x 40 block of two bands joined by a row of 3 ink pixels: one line at
  // the normal threshold, two at the finer one.
  const Case kCases[] = {{"block not above half the region", 300, 1}, {"large block", 70, 2}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 320);
    page.Fill(12, 12, 208, 28);
    page.Fill(50, 29, 52, 29);
    page.Fill(12, 30, 208, 47);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 215, 5, 5 + c.regionRows, {Box(10, 210, 10, 50)});
    EXPECT_EQ(CutIntoLines(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

TEST(CutIntoLines, OneEmptyRowMergesLinesOnlyInAlmostSquareBlocks) {
  struct Case {
    const char* name;
    int width;
    int entries;
  };
  const Case kCases[] = {{"height between 4/5 of the width and the width", 60, 1},
                         {"width above 5/4 of the height", 100, 2}};
  for (const Case& c : kCases) {
    LayoutPage page(200, 100);
    page.Fill(12, 12, 8 + c.width, 37);
    page.Fill(12, 39, 8 + c.width, 63);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 195, 5, 95, {Box(10, 10 + c.width, 10, 65)});
    EXPECT_EQ(CutIntoLines(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

// Small print reduced to a few rows is still a line; a rule of two rows is not.
TEST(CutIntoLines, LinesOfFourInkRowsStayAndThinnerOnesGo) {
  struct Case {
    int inkRows;
    int entries;
  };
  const Case kCases[] = {{2, 1}, {4, 2}, {8, 2}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 100);
    page.Fill(12, 12, 208, 12 + c.inkRows - 1);  // the low line
    page.Fill(12, 40, 208, 55);                  // a line of ordinary print below it
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 315, 5, 95, {Box(10, 210, 10, 58)});
    EXPECT_EQ(CutIntoLines(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.inkRows;
  }
}

// A short line of small print reduced to one outline seven rows high (its
// top and bottom edges and its sides): a middle row meeting only one side is
// under the threshold and cuts the line into two halves of four rows, each
// too low to stay. Joined across that inked row they are one line; across an
// empty row (two thin rules) they stay apart and go.
TEST(CutIntoLines, HalvesOfASmallPrintOutlineAcrossOneThinInkedRowAreOneLine) {
  struct Case {
    const char* name;
    int middleInk;  // ink pixels of the outline's middle row (its two sides: 2)
    int entries;
  };
  const Case kCases[] = {{"both sides inked: never cut", 2, 1},
                         {"one side inked: the halves joined", 1, 1},
                         {"an empty row: two thin rules", 0, 0}};
  for (const Case& c : kCases) {
    LayoutPage page(120, 60);
    page.Fill(12, 12, 45, 12);  // top edge
    page.Fill(12, 18, 45, 18);  // bottom edge
    for (int y = 13; y <= 17; ++y) {
      if (y == 15 && c.middleInk < 1) continue;
      page.Fill(12, y, 12, y);
      if (y == 15 && c.middleInk < 2) continue;
      page.Fill(45, y, 45, y);
    }
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 115, 5, 55, {Box(10, 60, 10, 20)});
    EXPECT_EQ(CutIntoLines(ws), 1) << c.name;
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

TEST(CutIntoLines, StackedPiecesOfANarrowColumnMergeAcrossSevenRows) {
  struct Case {
    int gap;  // top row of the lower piece's line minus bottom row of the upper's
    int entries;
  };
  // A wide upper piece and a narrower, lower one, centred on each other: at a gap
  // of 7 they merge at once; at 8 their different sizes keep them apart.
  const Case kCases[] = {{7, 1}, {8, 2}};
  for (const Case& c : kCases) {
    LayoutPage page(100, 120);
    page.Fill(12, 20, 35, 39);
    const int top = 40 + c.gap + 1;
    page.Fill(18, top, 29, top + 9);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 95, 5, 115, {Box(10, 36, 10, 100)});
    EXPECT_EQ(CutIntoLines(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.gap;
  }
}

// A block taller than wide is a column of stacked characters, merged across
// thin gaps, unless it holds four or more lines far lower than it is wide: a
// column of contact lines set close at one side of a card.
TEST(CutIntoLines, CloseLinesOfAColumnTallerThanWideStayApart) {
  struct Case {
    int lineRows;
    int lines;
    int entries;
  };
  // Bars 40 wide two empty rows apart, the block 62 rows high.
  const Case kCases[] = {{6, 8, 8}, {14, 4, 1}};
  for (const Case& c : kCases) {
    LayoutPage page(100, 100);
    for (int k = 0; k < c.lines; ++k) page.Fill(12, 12 + k * (c.lineRows + 2), 50, 11 + k * (c.lineRows + 2) + c.lineRows);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 95, 5, 95, {Box(10, 52, 10, 72)});
    EXPECT_EQ(CutIntoLines(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.lineRows;
  }
}

// Contact lines set so close that two or three touch on the reduced page give
// parts up to half the block's width high among the single lines: the stack
// stays apart while two parts in three stay under a third of the width, and
// merges as a column's characters otherwise.
TEST(CutIntoLines, ALineStackWithSomeTouchingLinesStaysApart) {
  struct Case {
    const char* name;
    std::vector<int> partRows;  // bars 40 wide, two empty rows apart, top down
    int entries;
  };
  const Case kCases[] = {
      {"two of six parts between a third and half the width", {6, 16, 6, 16, 6, 6}, 6},
      {"three of five parts above a third of the width", {6, 16, 16, 16, 6}, 1},
      {"one part half the width high", {6, 22, 6, 6, 6}, 1},
  };
  for (const Case& c : kCases) {
    LayoutPage page(100, 120);
    int y = 12;
    for (int rows : c.partRows) {
      page.Fill(12, y, 50, y + rows - 1);
      y += rows + 2;
    }
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 95, 5, 115, {Box(10, 52, 10, y)});
    EXPECT_EQ(CutIntoLines(ws), 1) << c.name;
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

TEST(CutIntoLines, MoreThan99LinesFailThePass) {
  LayoutPage page(60, 260);
  for (int y = 8; y < 250; y += 2) page.Fill(10, y, 50, y);
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 55, 5, 255, {Box(5, 55, 5, 255)});
  EXPECT_EQ(CutIntoLines(ws), -1);
}

TEST(CutLinesIntoPieces, MoreThan99PiecesFailThePass) {
  LayoutPage page(2800, 60);
  for (int i = 0; i < 120; ++i) page.Fill(20 + 22 * i, 22, 27 + 22 * i, 31);
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 2795, 5, 55, {Box(19, 2660, 20, 33)});
  EXPECT_EQ(CutLinesIntoPieces(ws), -1);
}

// Slashes 10 wide and tall along a line, strokeRows pixels thick per column.
void DrawSlashes(LayoutPage* p, int strokeRows) {
  for (int x = 20; x < 180; x += 14)
    for (int k = 0; k < 10; ++k) p->Fill(x + k, 21 + k, x + k, 21 + k + strokeRows - 1);
}

TEST(CutLinesIntoPieces, HairlinesGiveNoPieces) {
  struct Case {
    const char* name;
    int strokeRows;
    bool pieces;
  };
  const Case kCases[] = {{"one ink pixel per column", 1, false}, {"two ink pixels per column", 2, true}};
  for (const Case& c : kCases) {
    LayoutPage page(400, 100);
    DrawSlashes(&page, c.strokeRows);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 395, 5, 95, {Box(15, 200, 19, 34)});
    EXPECT_EQ(CutLinesIntoPieces(ws), 1);
    EXPECT_EQ(ws->blockCount > 0, c.pieces) << c.name;
  }
}

TEST(CutLinesIntoPieces, ALowLineOfSixOrMorePiecesStaysWhole) {
  struct Case {
    int words;
    int entries;
  };
  const Case kCases[] = {{5, 5}, {6, 1}};
  for (const Case& c : kCases) {
    LayoutPage page(500, 200);
    for (int i = 0; i < c.words; ++i) page.Fill(20 + 70 * i, 52, 64 + 70 * i, 60);
    const int right = 20 + 70 * (c.words - 1) + 45;
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 0, 499, 5, 195, {Box(19, right, 50, 62)});
    EXPECT_EQ(CutLinesIntoPieces(ws), 1);
    EXPECT_EQ(ws->blockCount, c.entries) << c.words;
  }
}

TEST(CutLinesIntoPieces, HalvesOfOneCharacterMergeButWordsStayApart) {
  LayoutPage page(300, 100);
  page.Fill(30, 30, 37, 49);   // left component
  page.Fill(46, 30, 55, 49);   // right component, 8 columns on
  page.Fill(96, 30, 155, 49);  // a word 40 columns further
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 295, 5, 95, {Box(29, 156, 29, 50)});
  EXPECT_EQ(CutLinesIntoPieces(ws), 1);
  ASSERT_EQ(ws->blockCount, 2);
  EXPECT_EQ(ws->blocks[0].x0, 29);
  EXPECT_EQ(ws->blocks[0].x1, 56);
  EXPECT_EQ(ws->blocks[1].x0, 95);
}

// Lines of marks: a column at the left, one at the right, and, when full, a
// full-width part below them.
void DrawStep(LayoutPage* p, bool full) {
  for (int y = 22; y <= 50; y += 14) {
    p->Word(20, y, 9, 9, 10);
    p->Word(180, y, 10, 9, 10);
  }
  for (int y = 80; y <= 108; y += 14) {
    if (full) {
      p->Word(20, y, 24, 9, 10);
    } else {
      p->Word(20, y, 9, 9, 10);
      p->Word(180, y, 10, 9, 10);
    }
  }
}

// A standing card lies on the page on its side: a line of its small print
// stands as an outline five columns wide, narrower than a character's rules
// allow. Long enough, it is a line and stays through the line and piece
// passes; a short one is a stroke and goes.
TEST(CutLinesIntoPieces, AStandingLineOfSmallPrintStaysOnePiece) {
  struct Case {
    const char* name;
    int length;  // rows of the outline
    int entries;
  };
  const Case kCases[] = {{"a standing line", 50, 1}, {"a short stroke", 12, 0}};
  for (const Case& c : kCases) {
    LayoutPage page(120, 100);
    const int bottom = 20 + c.length - 1;
    page.Fill(20, 20, 24, 20);
    page.Fill(20, bottom, 24, bottom);
    page.Fill(20, 20, 20, bottom);
    page.Fill(24, 20, 24, bottom);
    for (int y = 26; y < bottom; y += 6) page.Fill(20, y, 24, y);  // the letters' strokes across
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 115, 5, 95, {Box(19, 25, 19, bottom + 1)});
    EXPECT_EQ(CutIntoLines(ws), 1) << c.name;
    EXPECT_EQ(CutLinesIntoPieces(ws), 1) << c.name;
    EXPECT_EQ(ws->blockCount, c.entries) << c.name;
  }
}

// A standing card lying on the wide page on its side has its contact lines
// stand side by side in a tall block: a line of small print five columns wide
// beside a line of larger print keeps its own piece when it is long enough to
// be a line; a short stroke goes, and so does the line on a page turned
// upright, where no line stands.
TEST(CutLinesIntoPieces, AStandingLineOfSmallPrintBesideALargerLineKeepsItsPiece) {
  struct Case {
    const char* name;
    int length;     // rows of the small print's outline
    int pageWidth;  // the page is 120 rows high
    int entries;
  };
  const Case kCases[] = {{"a standing line", 50, 160, 2},
                         {"a short stroke", 12, 160, 1},
                         {"a line on a page turned upright", 50, 120, 1}};
  for (const Case& c : kCases) {
    LayoutPage page(c.pageWidth, 120);
    auto outline = [&](int x0, int x1, int y0, int y1) {
      page.Fill(x0, y0, x1, y0);
      page.Fill(x0, y1, x1, y1);
      page.Fill(x0, y0, x0, y1);
      page.Fill(x1, y0, x1, y1);
      for (int y = y0 + 6; y < y1; y += 6) page.Fill(x0, y, x1, y);  // the letters' strokes across
    };
    outline(20, 24, 20, 20 + c.length - 1);  // small print
    outline(30, 39, 20, 89);                 // a line of larger print, two columns apart
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, c.pageWidth - 5, 5, 115, {Box(19, 40, 19, 90)});
    EXPECT_EQ(CutLinesIntoPieces(ws), 1) << c.name;
    ASSERT_EQ(ws->blockCount, c.entries) << c.name;
    EXPECT_EQ(ws->blocks[c.entries - 1].x0, 29) << c.name;  // the larger line, as it was
  }
}

// Lines of small print set close, as the reduced page shows them: a solid
// line, a gap row that one stroke crosses, then the first row a white path
// crosses. When that row is the next line's heavy top edge (its words broken
// only where the stroke lands), the true gap is the near-empty row above it
// and the cut goes there, so the next line's outline stays whole in one
// entry. When the path row is light (a few loose dots over a gap in the next
// line's edge), it is itself the gap and the cut stays on it.
TEST(CutLinesIntoPieces, ClosePrintLinesAreCutAboveAHeavyEdgeRowOnly) {
  struct Case {
    const char* name;
    bool heavyEdge;  // the path row is the next line's top edge
    int lineTop;     // first row of the second line (rows lineTop .. 26)
    int cutRow;      // where the first entry ends and the second begins
  };
  const Case kCases[] = {{"path over the next line's heavy top edge", true, 22, 21},
                         {"light path row above the next line", false, 23, 22}};
  for (const Case& c : kCases) {
    LayoutPage page(240, 60);
    page.Fill(20, 10, 200, 20);   // the first line
    page.Fill(100, 21, 100, 21);  // a stroke crossing the gap row
    if (c.heavyEdge) {
      page.Fill(100, 22, 100, 22);
      for (int y : {22, 26}) {  // the second line's outline: top and bottom rows
        page.Fill(20, y, 90, y);
        page.Fill(110, y, 200, y);
      }
      page.Fill(98, 22, 102, 22);  // the stroke's foot on the top row
      for (int x = 20; x <= 200; x += 10) {
        if (x < 97 || x > 103) page.Fill(x, 23, x, 25);  // the letters' sides
      }
    } else {
      for (int x : {30, 50, 100, 150, 170}) page.Fill(x, 22, x, 22);  // loose dots
      page.Fill(20, 23, 97, 26);  // the second line, open under the stroke
      page.Fill(103, 23, 200, 26);
    }
    page.Fill(20, 29, 200, 40);  // the third line
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 235, 5, 55, {Box(19, 201, 9, 41)});
    EXPECT_EQ(CutLinesIntoPieces(ws), 1) << c.name;
    ASSERT_EQ(ws->blockCount, 3) << c.name;
    int ending = 0, starting = 0, holding = 0;
    for (int k = 0; k < ws->blockCount; ++k) {
      const LayoutBlock& b = ws->blocks[k];
      if (b.y1 == c.cutRow) ++ending;
      if (b.y0 == c.cutRow) ++starting;
      if (b.y0 <= c.lineTop && b.y1 >= 26) ++holding;
    }
    EXPECT_EQ(ending, 1) << c.name;
    EXPECT_EQ(starting, 1) << c.name;
    EXPECT_EQ(holding, 1) << c.name;  // the second line whole in one entry
  }
}

TEST(SplitSteppedBlocks, TwoColumnsAboveAFullWidthPartBecomeThreeBlocks) {
  LayoutPage page(320, 200);
  DrawStep(&page, true);
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 315, 5, 195, {Box(10, 300, 20, 120)});
  EXPECT_EQ(SplitSteppedBlocks(ws), 1);
  ASSERT_EQ(ws->blockCount, 3);
  // Left and right columns, then the full-width part, each fitted to its ink.
  EXPECT_EQ(ws->blocks[0].x0, 19);
  EXPECT_EQ(ws->blocks[0].x1, 117);
  EXPECT_EQ(ws->blocks[0].y0, 21);
  EXPECT_LE(ws->blocks[0].y1, 80);
  EXPECT_EQ(ws->blocks[1].x0, 179);
  EXPECT_EQ(ws->blocks[1].x1, 288);
  EXPECT_EQ(ws->blocks[2].y0, 79);
  EXPECT_EQ(ws->blocks[2].y1, 118);
  EXPECT_EQ(ws->blocks[2].x0, 19);
  EXPECT_EQ(ws->blocks[2].x1, 282);
}

TEST(SplitSteppedBlocks, ColumnsRunningToTheBottomAreNoStep) {
  LayoutPage page(320, 200);
  DrawStep(&page, false);
  auto ctx = NewLayoutContext();
  LayoutWorkspace* ws = PrepareWorkspace(ctx.get(), &page, 5, 315, 5, 195, {Box(10, 300, 20, 120)});
  EXPECT_EQ(SplitSteppedBlocks(ws), 1);
  ASSERT_EQ(ws->blockCount, 1);
  EXPECT_EQ(ws->blocks[0].x1, 300);
}

}  // namespace
}  // namespace engine
