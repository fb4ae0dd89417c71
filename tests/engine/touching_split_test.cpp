/*
 * Checks how a cell holding touching letters is cut into two or three, and when a cut is refused
 * or taken back. Each case fills a cell table through CellFixture and scripts what the cell reader
 * answers for given columns, so the outcome depends only on the cut columns and the scripted
 * confidences. The later tests also set the glyph profiles and notch lists in the context, from
 * which the shape-based splitters find their own cuts. Notch columns count from the left of the
 * box, and the cut falls one column after the notch, so a notch at 9 cuts at 10; the scripted
 * column ranges must follow that.
 */
#include "engine/recognition/touching_split.h"

#include <gtest/gtest.h>

#include "engine/recognition/glyph_records.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;
using testsupport::ScriptedReading;

// The casts are needed because brace initialisation rejects narrowing from int to int16_t.
TextBox CellBox(int x0, int x1, int y0, int y1) {
  return TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                 static_cast<int16_t>(y1)};
}

// The left part spans rows 0 to 30 with its middle at 15, and the right part starts at row 20,
// below it. The whole box is then read again as one cell, and 'z' must be back directly behind it,
// with no leftover half between them.
TEST(SplitCellAtColumn, RightPartBelowTheLeftMiddleUndoesTheCut) {
  CellFixture f;
  ScriptedCells script;
  const int p = f.Add('m', 30, 10, 40, 0, 30);
  f.Add('z', 90, 45, 60, 0, 30);
  script.Add({Reader::kCell, 10, 25, -1, 'a', 70, 0, 0, 30});
  script.Add({Reader::kCell, 25, 40, -1, '.', 90, 0, 20, 30});
  script.Add({Reader::kCell, 10, 40, -1, 'w', 60});
  SplitCellAtColumn(f.context.get(), 25, CellBox(10, 40, 0, 30), p);
  ASSERT_EQ(f.context->cellCount, 2);
  EXPECT_EQ(f.cells[0].code[0], 'w');
  EXPECT_EQ(f.cells[0].x0, 10);
  EXPECT_EQ(f.cells[0].x1, 40);
  EXPECT_EQ(f.cells[0].y0, 0);
  EXPECT_EQ(f.cells[0].y1, 30);
  EXPECT_EQ(f.cells[1].code[0], 'z');
}

// A ')' of width 10 beside a weak right part suggests that the cut went through a round letter, so
// the cut moves to 29. The new pair '0' 'D' is then taken for 'c' 'o', unless the cell before is a
// digit, 'l' or 't'.
TEST(SplitCellAtColumn, BracketAndWeakPartRecutAtTwiceTheLeftWidth) {
  struct Case {
    const char* name;
    uint16_t before;  // 0: no cell before
    uint16_t left, right;
  };
  const Case kCases[] = {
      {"0 D becomes c o", 0, 'c', 'o'},
      {"after a letter too", 'x', 'c', 'o'},
      {"after a digit 0 D stays", '7', '0', 'D'},
      {"after l 0 D stays", 'l', '0', 'D'},
      {"after t 0 D stays", 't', '0', 'D'},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    // The optional cell shifts the split cell to index 1, hence the checks relative to p.
    if (c.before != 0) f.Add(c.before, 90, 0, 8, 0, 30);
    const int p = f.Add('W', 20, 10, 40, 0, 30);
    script.Add(Reader::kCell, 10, 20, ')', 80);
    script.Add(Reader::kCell, 20, 40, 'x', 50);
    // Re-cut at 2 * 20 - 10 - 1 = 29.
    script.Add(Reader::kCell, 10, 29, '0', 70);
    script.Add(Reader::kCell, 29, 40, 'D', 60);
    SplitCellAtColumn(f.context.get(), 20, CellBox(10, 40, 0, 30), p);
    ASSERT_EQ(f.context->cellCount, p + 2) << c.name;
    EXPECT_EQ(f.cells[p].x1, 29) << c.name;
    EXPECT_EQ(f.cells[p + 1].x0, 29) << c.name;
    EXPECT_EQ(f.cells[p].code[0], c.left) << c.name;
    EXPECT_EQ(f.cells[p + 1].code[0], c.right) << c.name;
    // Changing '0' to 'c' keeps the confidence of the reading, 70.
    EXPECT_EQ(f.cells[p].confidence, 70) << c.name;
  }
}

// A cut on either edge of the box would leave one part without columns, and a table of 600 cells
// has no room for the second part. Zero reader calls show that both are refused before anything is
// read.
TEST(SplitCellAtColumn, CutOutsideTheBoxOrFullTableDoesNothing) {
  CellFixture f;
  ScriptedCells script;
  const int p = f.Add('m', 30, 10, 40, 0, 30);
  SplitCellAtColumn(f.context.get(), 10, CellBox(10, 40, 0, 30), p);
  SplitCellAtColumn(f.context.get(), 40, CellBox(10, 40, 0, 30), p);
  EXPECT_EQ(f.context->cellCount, 1);
  f.context->cellCount = 600;
  SplitCellAtColumn(f.context.get(), 20, CellBox(10, 40, 0, 30), p);
  EXPECT_EQ(f.context->cellCount, 600);
  EXPECT_EQ(f.cells[0].code[0], 'm');
  EXPECT_EQ(script.calls(Reader::kCell), 0);
}

// The two cuts are compared by the sum of their halves. With 41 and 40 the cut at a has 81 against
// 80 and wins; comparing only the weaker halves would give 40 against 40 and keep b.
TEST(SplitCellAtBetterColumn, TieKeepsTheSecondColumn) {
  struct Case {
    const char* name;
    int a1, a2;  // confidences of the cut at a
    uint16_t left;
  };
  const Case kCases[] = {
      {"tie keeps b", 40, 40, 'b'},
      {"better a wins", 41, 40, 'a'},
      {"worse a loses", 30, 40, 'b'},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    const int p = f.Add('m', 20, 0, 40, 0, 30);
    script.Add(Reader::kCell, 0, 15, 'a', c.a1);
    script.Add(Reader::kCell, 15, 40, 'A', c.a2);
    script.Add(Reader::kCell, 0, 25, 'b', 40);
    script.Add(Reader::kCell, 25, 40, 'B', 40);
    SplitCellAtBetterColumn(f.context.get(), 15, 25, CellBox(0, 40, 0, 30), p);
    ASSERT_EQ(f.context->cellCount, 2) << c.name;
    EXPECT_EQ(f.cells[0].code[0], c.left) << c.name;
  }
}

TEST(SplitCellInThree, ChoosesOneCutOrBoth) {
  struct Case {
    const char* name;
    int s1, s2;  // cut at a
    uint16_t s2code;
    int l, r;  // cut at b
    uint16_t lcode;
    int cells;
    uint16_t first;
  };
  // A strong 'V' right of a, or a 'K' left of b, decides before the sums do: 'K' wins with 90
  // against 120. Otherwise the larger sum wins, but a cut with a half at 20 is passed over, so 30
  // and 30 beat 20 and 90. When both cuts have such a half, the cell is cut at both columns.
  const Case kCases[] = {
      {"right part a strong V", 20, 60, 'V', 90, 90, 'n', 2, 's'},
      {"strong K at b kept", 60, 60, 'q', 60, 30, 'K', 2, 'K'},
      {"better sum at a", 60, 60, 'q', 40, 40, 'n', 2, 's'},
      {"better sum at b", 30, 30, 'q', 40, 40, 'n', 2, 'n'},
      {"b weak, a fair", 30, 30, 'q', 20, 90, 'n', 2, 's'},
      {"neither fair: three cells", 20, 90, 'q', 20, 90, 'n', 3, 't'},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    const int p = f.Add('m', 20, 0, 60, 0, 30);
    script.Add(Reader::kCell, 0, 20, 's', c.s1);
    script.Add(Reader::kCell, 20, 60, c.s2code, c.s2);
    script.Add(Reader::kCell, 0, 40, c.lcode, c.l);
    script.Add(Reader::kCell, 40, 60, 'r', c.r);
    script.Add(Reader::kCell, 0, 20, 't', 10);  // replaces the 's' reading for the three-way case only
    // A later reading for the same columns takes the place of the earlier one, so the two-cell
    // rows need 's' put back after 't'.
    if (c.cells != 3) script.Add(Reader::kCell, 0, 20, 's', c.s1);
    // The middle part is a cell only when both cuts are made.
    script.Add(Reader::kCell, 20, 40, 'u', 50);
    SplitCellInThree(f.context.get(), 20, 40, CellBox(0, 60, 0, 30), p);
    ASSERT_EQ(f.context->cellCount, c.cells) << c.name;
    EXPECT_EQ(f.cells[0].code[0], c.first) << c.name;
    if (c.cells == 3) {
      EXPECT_EQ(f.cells[1].x0, 20) << c.name;
      EXPECT_EQ(f.cells[1].x1, 40) << c.name;
      EXPECT_EQ(f.cells[2].x0, 40) << c.name;
    }
  }
}

// With 599 cells there is room for one more. Both cuts have a half at 20, which asks for three
// cells, but the second insert finds the table full and the cell stays cut at column 140 into 'n'
// and 'r'.
TEST(SplitCellInThree, WithFullTableAfterTheFirstInsertEndsWithTwo) {
  CellFixture f;
  ScriptedCells script;
  for (int i = 0; i < 598; ++i) f.Add('x', 90, 0, 5, 0, 30);
  const int p = f.Add('m', 20, 100, 160, 0, 30);
  ASSERT_EQ(f.context->cellCount, 599);
  script.Add(Reader::kCell, 100, 120, 's', 20);
  script.Add(Reader::kCell, 120, 160, 'q', 90);
  script.Add(Reader::kCell, 100, 140, 'n', 20);
  script.Add(Reader::kCell, 140, 160, 'r', 90);
  SplitCellInThree(f.context.get(), 120, 140, CellBox(100, 160, 0, 30), p);
  EXPECT_EQ(f.context->cellCount, 600);
  EXPECT_EQ(f.cells[p].code[0], 'n');
  EXPECT_EQ(f.cells[p + 1].code[0], 'r');
}

// A box 21 wide (glyph columns 0 .. 19) with a top notch at the middle column 9.
void SetMiddleNotch(RecognizerContext* context) {
  GlyphProfiles& g = context->glyphResult.profiles;
  for (int c = 0; c < 20; ++c) {
    g.topProfile[c] = 2;
    g.bottomProfile[c] = 28;
  }
  // The top edge drops from row 2 to row 10 here, so the ink is thinnest in this column.
  g.topProfile[9] = 10;
}

TEST(SplitAtProfileMinimum, JudgesTheCutByPitchAndReadings) {
  struct Case {
    const char* name;
    int pitch;
    uint16_t l;
    int lc;
    uint16_t r;
    int rc;
    int result;
  };
  // The halves are 10 and 11 columns wide, so pitch 20 makes them narrow and pitch 10 makes them
  // full letters. Narrow halves pass only as slim letters, even at confidence 30, while 'a' and
  // 'b' fail at 90. Full-width halves need good readings, and two 'V' halves are refused since
  // together they look like a 'W'.
  const Case kCases[] = {
      {"two V halves", 10, 'V', 90, 'V', 90, 0},
      {"narrow t i", 20, 't', 30, 'i', 30, 1},
      {"narrow a b", 20, 'a', 90, 'b', 90, 0},
      {"narrow l l", 20, 'l', 90, 'l', 90, 1},
      {"wide a b", 10, 'a', 90, 'b', 90, 1},
      {"wide with a doubtful half", 10, 'a', 90, 'w', 40, 0},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    SetMiddleNotch(f.context.get());
    const int p = f.Add('W', 20, 0, 21, 0, 31);
    script.Add(Reader::kCell, 0, 10, c.l, c.lc);
    script.Add(Reader::kCell, 10, 21, c.r, c.rc);
    EXPECT_EQ(SplitAtProfileMinimum(f.context.get(), CellBox(0, 21, 0, 31), p, c.pitch), c.result) << c.name;
    // The cells stay split even when the result is 0, so a caller must not take 0 to mean that the
    // table is unchanged.
    EXPECT_EQ(f.context->cellCount, 2) << c.name;
  }
}

// With flat edges no column is thinner than another, and the ink is 26 rows high throughout.
// Unlike a judged and refused cut, this 0 leaves the table as it was.
TEST(SplitAtProfileMinimum, NoNotchAndThickInkMeansNoCut) {
  CellFixture f;
  ScriptedCells script;
  GlyphProfiles& g = f.context->glyphResult.profiles;
  for (int c = 0; c < 20; ++c) {
    g.topProfile[c] = 2;
    g.bottomProfile[c] = 28;
  }
  const int p = f.Add('W', 20, 0, 21, 0, 31);
  EXPECT_EQ(SplitAtProfileMinimum(f.context.get(), CellBox(0, 21, 0, 31), p, 10), 0);
  EXPECT_EQ(f.context->cellCount, 1);
  EXPECT_EQ(script.calls(Reader::kCell), 0);
}

TEST(SplitByDigitShape, FourWithDeepNotchBecomesDashAndFour) {
  struct Case {
    const char* name;
    int notchBottom;
    int result;
    int cells;
  };
  // The bottom edge lies at row 29 elsewhere. A notch up to row 10 marks a dash joined to the left
  // of the 4, while one up to row 26 is only 3 rows deep and changes nothing.
  const Case kCases[] = {
      {"deep notch", 10, 1, 2},
      {"shallow notch", 26, 0, 1},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    GlyphProfiles& g = f.context->glyphResult.profiles;
    for (int k = 0; k < 19; ++k) g.bottomProfile[k] = 29;
    g.bottomProfile[8] = static_cast<int16_t>(c.notchBottom);
    g.bottomNotches[0] = 8;
    g.bottomNotchCount = 1;
    const int p = f.Add('4', 40, 0, 20, 0, 31);
    EXPECT_EQ(SplitByDigitShape(f.context.get(), CellBox(0, 20, 0, 31), p), c.result) << c.name;
    ASSERT_EQ(f.context->cellCount, c.cells) << c.name;
    if (c.cells == 2) {
      EXPECT_EQ(f.cells[0].code[0], '-');
      EXPECT_EQ(f.cells[0].confidence, 80);
      EXPECT_EQ(f.cells[0].x1, 9);
      EXPECT_EQ(f.cells[1].code[0], '4');
      EXPECT_EQ(f.cells[1].confidence, 80);
      EXPECT_EQ(f.cells[1].x0, 9);
    } else {
      EXPECT_EQ(f.cells[0].code[0], '4');
      EXPECT_EQ(f.cells[0].confidence, 40);
    }
    // Both codes and the confidence 80 come from the shape alone, without asking the reader.
    EXPECT_EQ(script.calls(Reader::kCell), 0) << c.name;
  }
}

// The result counts the cuts, so notches at 9 and 19 give 2 and three cells.
TEST(SplitByDigitShape, SeveralNotchesCutAtEachAndEightClearTheReading) {
  CellFixture f;
  ScriptedCells script;
  GlyphProfiles& g = f.context->glyphResult.profiles;
  g.bottomNotches[0] = 9;
  g.bottomNotches[1] = 19;
  g.bottomNotchCount = 2;
  const int p = f.Add('m', 40, 0, 30, 0, 31);
  script.Add(Reader::kCell, 0, 10, 'n', 60);
  script.Add(Reader::kCell, 10, 20, 'n', 61);
  script.Add(Reader::kCell, 20, 30, 'n', 62);
  EXPECT_EQ(SplitByDigitShape(f.context.get(), CellBox(0, 30, 0, 31), p), 2);
  ASSERT_EQ(f.context->cellCount, 3);
  EXPECT_EQ(f.cells[0].confidence, 60);
  EXPECT_EQ(f.cells[1].confidence, 61);
  EXPECT_EQ(f.cells[2].confidence, 62);

  // Eight notches are too many for a believable cell: the result is -1 and the confidence drops to
  // 0, but the cell itself stays.
  g.bottomNotchCount = 8;
  EXPECT_EQ(SplitByDigitShape(f.context.get(), CellBox(0, 10, 0, 31), 0), -1);
  EXPECT_EQ(f.cells[0].confidence, 0);
}

TEST(SplitByLetterShape, TwoTopNotches) {
  struct Case {
    const char* name;
    uint16_t code;
    int x1;  // box 0 .. x1
    uint16_t after;
    int confidence;
    int cells;
  };
  // All rows share the same notches and height. At width 30 an 'm' fits its two notches and is
  // raised to 50, at width 40 it is too wide for one letter, and a 'T' is left alone.
  const Case kCases[] = {
      {"narrow m confirmed", 'm', 30, 'm', 50, 1},
      {"T left whole", 'T', 30, 'T', 40, 1},
      {"wide m is split", 'm', 40, 'r', 90, 2},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    GlyphProfiles& g = f.context->glyphResult.profiles;
    g.topNotches[0] = 5;
    g.topNotches[1] = 20;
    g.topNotchCount = 2;
    g.topProfile[5] = 12;
    g.topProfile[20] = 12;
    const int p = f.Add(c.code, 40, 0, c.x1, 0, 21);
    // Wide m: cut at a = 6 reads weakly, at b = 21 reads well on both sides.
    script.Add(Reader::kCell, 0, 6, 'r', 20);
    script.Add(Reader::kCell, 6, c.x1, 'n', 20);
    script.Add(Reader::kCell, 0, 21, 'r', 90);
    script.Add(Reader::kCell, 21, c.x1, 'n', 90);
    SplitByLetterShape(f.context.get(), CellBox(0, c.x1, 0, 21), p);
    ASSERT_EQ(f.context->cellCount, c.cells) << c.name;
    EXPECT_EQ(f.cells[0].code[0], c.after) << c.name;
    EXPECT_EQ(f.cells[0].confidence, c.confidence) << c.name;
  }
}

// The left side reaches 9 rows lower than the right, so 'n' is renamed to 'h' in place. No reading
// is scripted for it; the profile alone decides.
TEST(SplitByLetterShape, OneTopNotchHWithLowLeftLeg) {
  CellFixture f;
  ScriptedCells script;
  GlyphProfiles& g = f.context->glyphResult.profiles;
  // CellBox 0 .. 20 (W 20), rows 0 .. 31 (H 30): left leg ends at row 29, right at 20.
  for (int c = 0; c < 19; ++c) g.bottomProfile[c] = c < 8 ? 29 : 20;
  g.topNotches[0] = 8;
  g.topNotchCount = 1;
  const int p = f.Add('n', 40, 0, 20, 0, 31);
  SplitByLetterShape(f.context.get(), CellBox(0, 20, 0, 31), p);
  EXPECT_EQ(f.context->cellCount, 1);
  EXPECT_EQ(f.cells[0].code[0], 'h');
  EXPECT_EQ(f.cells[0].confidence, 50);
  EXPECT_EQ(f.cells[0].count, 1);
}

}  // namespace
}  // namespace engine
