#include "engine/recognition/latin_line_fix.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/latin_cells_fixture.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Narrow;

TEST(CorrectLatinEntry, PieceCorrections) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"1ooo2", u"10002"},  // three o in a row are zeros
      {u"s1nk", u"sink"},    // a 1 before an n is an i
      {u"1nto", u"into"},    // also as the first cell
      {u"(o)", u"(0)"},      // o alone between brackets
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    LatinEntryFindings found{};
    CorrectLatinEntry(f.context(), f.word(0), 0, &found);
    EXPECT_EQ(f.Text(), c.expected) << Narrow(c.text);
  }
}

TEST(CorrectLatinEntry, ClosingThenOpeningBracketIsXOrK) {
  for (bool wide : {true, false}) {
    LatinCells f;
    f.Word(u"a)(b", 10);
    if (!wide) f.cell(1).x1 = static_cast<int16_t>(f.cell(1).x0 + 8);  // ')' 8 wide, '(' 20
    LatinEntryFindings found{};
    CorrectLatinEntry(f.context(), f.word(0), 0, &found);
    EXPECT_EQ(f.cell(1).code[0], wide ? 'x' : 'k');
    EXPECT_EQ(f.cell(2).code[0], 0);
    EXPECT_EQ(f.cell(1).x1, f.cell(2).x1);
  }
}

TEST(CorrectLatinEntry, FindsAtSignWebStartAndConfidentCells) {
  LatinCells f;
  f.Word(u"www.abc.com", 10);
  LatinEntryFindings found{};
  CorrectLatinEntry(f.context(), f.word(0), 0, &found);
  EXPECT_EQ(found.webPos, 0);
  EXPECT_EQ(found.atPos, -1);
  EXPECT_EQ(found.confident, 11);
  LatinCells g;
  g.Word(u"ab@cd.com", 10);
  CorrectLatinEntry(g.context(), g.word(0), 0, &found);
  EXPECT_EQ(found.atPos, 2);
  EXPECT_EQ(found.webPos, -1);
}

TEST(FixSeparatorPunct, TwoFullStopsBecomeFullStopAndComma) {
  LatinCells f;
  f.Word(u"a..b", 10);
  FixSeparatorPunct(f.context(), 1, false);
  EXPECT_EQ(f.Text(), u"a.,b");
}

// The mark is 8 rows high and 10 wide between letters 30 high.
TEST(FixSeparatorPunct, FloatingMarkIsADashLowMarkIsNoise) {
  struct Case {
    int y0, y1;
    bool pieceEnd;
    uint16_t expected;
  };
  const Case kCases[] = {
      {110, 118, false, '-'},  // floats at mid-height
      {122, 130, false, 0},    // on the baseline inside a piece: deleted
      {122, 130, true, '.'},   // at the end of its piece it stays
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"a.b", 10, 100, 130);
    CharCell& mark = f.cell(1);
    mark.y0 = static_cast<int16_t>(c.y0);
    mark.y1 = static_cast<int16_t>(c.y1);
    mark.x1 = static_cast<int16_t>(mark.x0 + 10);
    f.cell(2).x0 = static_cast<int16_t>(mark.x1 + 2);
    FixSeparatorPunct(f.context(), 1, c.pieceEnd);
    EXPECT_EQ(mark.code[0], c.expected) << c.y0 << " " << c.pieceEnd;
    if (c.expected == '-') { EXPECT_EQ(mark.confidence, 50); }
  }
}

TEST(MergeLetterFragments, Pairs) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"vv", u"w "},
      {u"n\\", u"m "},
      {u"r1", u"n "},
      {u"r)", u"n "},  // the right stem of an n read as a bracket
      {u"\\/", u"v "},
      {u"n/", u"rv"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10, 100, 130, 20, 0);  // touching cells
    MergeLetterFragments(f.context(), 0);
    EXPECT_EQ(f.Text(), c.expected) << Narrow(c.text);
  }
  LatinCells f;
  f.Word(u"vv", 10);
  MergeLetterFragments(f.context(), 0);
  EXPECT_EQ(f.cell(1).confidence, 0);
  EXPECT_EQ(f.cell(1).x0, f.cell(1).x1);
  EXPECT_EQ(f.cell(0).x1, 52);  // spans both
}

TEST(DigitsToLettersInWord, WeakDigitsInWords) {
  struct Case {
    const char16_t* text;
    int weak;  // index of the weak cell (confidence 40)
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"7ea", 0, u"Tea"},
      {u"0range", 5, u"Orange"},  // a 0 first in the entry
      {u"a7/b", 1, u"a7/b"},      // before '/': left alone
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    f.cell(c.weak).confidence = 40;
    DigitsToLettersInWord(f.context(), 0, 0, f.context()->cellCount, false);
    EXPECT_EQ(f.Text(), c.expected) << Narrow(c.text);
  }
}

TEST(RebuildMailWebText, MailLabelAndComEnding) {
  LatinCells f;
  f.Word(u"Emai1:xx@yy.con", 10);
  int end = f.context()->cellCount;
  RebuildMailWebText(f.context(), 0, &end, -1, 8);
  EXPECT_EQ(f.Text(), u"email:xx@yy.com");
  EXPECT_EQ(end, 15);
}

TEST(RebuildMailWebText, WebValueGetsItsPrefix) {
  LatinCells f;
  f.Word(u"Web:ww.xyz.com", 10);
  int end = f.context()->cellCount;
  RebuildMailWebText(f.context(), 0, &end, 0, -1);
  EXPECT_EQ(end, 15);
  EXPECT_EQ(f.context()->cellCount, 15);
  EXPECT_EQ(f.Text(), u"Web:www.xyz.com");
  EXPECT_EQ(f.word(0)->pieces[0]->charCount, 15);
}

// A value without "www" keeps the name before its first full stop; the b of
// the label read as h before the colon is no scheme's first letter.
TEST(RebuildMailWebText, LabelAndValueReadAsTheyArePrinted) {
  struct Case {
    const char16_t* text;
    int w;  // where "www" begins, or the first cell
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"Web:xyz.com", 0, u"Web:xyz.com"},
      {u"Weh:www.xyz.com", 4, u"Web:www.xyz.com"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    int end = f.context()->cellCount;
    RebuildMailWebText(f.context(), 0, &end, c.w, -1);
    EXPECT_EQ(f.Text(), c.expected) << Narrow(c.text);
  }
}

// The three w of a web value printed touching and read as other letters:
// a prefix before the first full stop (or a colon the stop was read as), in
// the x-height band of the letters after it, three w wide, with a w or v
// among the readings of two cells and a host with a full stop after it,
// becomes "www." (the surplus cell is emptied); a word with one w (news,
// wave), a prefix before a bare domain, one with an ascender or too narrow
// stays.
TEST(RebuildMailWebText, TouchingWebPrefixBecomesWww) {
  struct Case {
    const char* name;
    const char16_t* text;
    int tallCell;  // a cell rising to an ascender's height, or -1
    const char16_t* expected;
  };
  const Case kCases[] = {
      {"www misread", u"fvsw.chuang.net", -1, u"www.~chuang.net"},
      {"no w among the readings", u"ffsa.chuang.net", -1, u"ffsa.chuang.net"},
      {"a word with one w", u"news.sina.com.cn", -1, u"news.sina.com.cn"},
      {"a whole host", u"wave.com", -1, u"wave.com"},
      {"ascender in the prefix", u"fvsw.chuang.net", 1, u"fvsw.chuang.net"},
      {"two letters wide", u"vw.chuang.net", -1, u"vw.chuang.net"},
      {"v-shaped readings, the stop read as a colon", u"fnwv:chuang.net", -1, u"www.~chuang.net"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10, 100, 130);
    for (int k = 0; k < f.context()->cellCount; ++k) f.cell(k).y1 = k == c.tallCell ? 132 : 122;
    int end = f.context()->cellCount;
    RebuildMailWebText(f.context(), 0, &end, -1, -1);
    EXPECT_EQ(f.Text(), std::u16string(c.expected)) << c.name;
  }
}

// Cells deleted in place inside the prefix (code 0, pieces of a w the reading
// dropped) do not count towards its eight cells: a prefix of six live cells
// and three deleted ones still becomes "www."; with none deleted the stop
// is too far for a prefix.
TEST(RebuildMailWebText, DeletedCellsDoNotCountTowardsThePrefix) {
  struct Case {
    const char* name;
    bool deleteThree;
    const char16_t* expected;
  };
  const Case kCases[] = {
      {"three deleted", true, u"www.~~~~~~chuang.net"},
      {"none deleted", false, u"fvasvxsaw.chuang.net"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"fvasvxsaw.chuang.net", 10, 100, 130, 10, 1);
    for (int k = 0; k < f.context()->cellCount; ++k) f.cell(k).y1 = 122;
    if (c.deleteThree) {
      for (const int k : {2, 4, 6}) f.cell(k).code[0] = 0;
    }
    int end = f.context()->cellCount;
    RebuildMailWebText(f.context(), 0, &end, -1, -1);
    EXPECT_EQ(f.Text(), std::u16string(c.expected)) << c.name;
  }
}

// A full stop touching the c of ".com" after the '@' reads as one wide
// letter before "om": the cell becomes ".c" (one cell inserted). A cell no
// wider than the o, a wide m, or a cell before an "om" that does not end the
// name stays.
TEST(RebuildMailWebText, FullStopTouchingTheCOfComIsSplitOff) {
  struct Case {
    const char* name;
    const char16_t* text;
    int width;  // of the cell before "om" (the o is 20 wide)
    const char16_t* expected;
  };
  const Case kCases[] = {
      {"wide z before om", u"ab@jiahezom.cn", 24, u"ab@jiahe.com.cn"},
      {"z as narrow as a letter", u"ab@jiahezom.cn", 20, u"ab@jiahezom.cn"},
      {"wide m before om", u"ab@jiahemom.cn", 24, u"ab@jiahemom.cn"},
      {"om not ending the name", u"ab@jiahezomx.cn", 24, u"ab@jiahezomx.cn"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10, 100, 130);
    const std::u16string text = c.text;
    const int k = static_cast<int>(text.find(u"om")) - 1;
    f.cell(k).x1 = static_cast<int16_t>(f.cell(k).x0 + c.width);
    f.cell(k).confidence = 30;
    int end = f.context()->cellCount;
    RebuildMailWebText(f.context(), 0, &end, -1, 2);
    EXPECT_EQ(f.Text(), std::u16string(c.expected)) << c.name;
  }
}

TEST(ShiftPiecesAfterInsert, PieceHoldingTheCellBeforeGrowsLaterPiecesMove) {
  LatinCells f;
  f.Word(u"abc de", 10);
  f.Word(u"fg", 300);
  ShiftPiecesAfterInsert(f.context(), 2, 2);
  EXPECT_EQ(f.word(0)->pieces[0]->charCount, 5);
  EXPECT_EQ(f.word(0)->pieces[1]->firstCell, 5);
  EXPECT_EQ(f.word(1)->pieces[0]->firstCell, 7);
  // A piece would pass 40 cells: nothing moves.
  LatinCells g;
  g.Word(u"abc de", 10);
  ShiftPiecesAfterInsert(g.context(), 1, 38);
  EXPECT_EQ(g.word(0)->pieces[0]->charCount, 3);
  EXPECT_EQ(g.word(0)->pieces[1]->firstCell, 3);
}

TEST(FixSlashAndCross, SlashBetweenSmallLettersAndCrossBetweenDigits) {
  LatinCells f;
  f.Word(u"/a/b 2x3", 10);
  f.cell(2).confidence = 60;
  FixSlashAndCross(f.context(), f.word(0), 0);
  EXPECT_EQ(f.Text(), u"/alb2*3");
}

// An unpaired bracket among letters, standing on the base of the small
// letters and rising above them, is an l (gaomin(iang), or an i when a row
// above the x-height is blank under a dot (she)hai); paired brackets, one
// reaching below the base, one no taller than the small letters and one
// between digits stay.
TEST(ReadLoneBracketsAsLetters, UnpairedBracketOnTheBaseIsAThinLetter) {
  struct Case {
    const char* name;
    const char16_t* text;
    int y0, y1;  // the bracket's rows (small letters stand on 100 .. 122)
    bool dot;    // the bracket's ink is a stem with a dot above
    const char16_t* expected;
  };
  const Case kCases[] = {
      {"lone bracket between letters", u"gaomin(iang", 100, 132, false, u"gaominliang"},
      {"lone bracket with a dot", u"she)hai", 100, 132, true, u"sheihai"},
      {"after a label's colon", u"email:(inda", 100, 132, false, u"email:linda"},
      {"paired brackets", u"ab(cd)e", 100, 132, false, u"ab(cd)e"},
      {"reaching below the base", u"gaomin(iang", 92, 132, false, u"gaomin(iang"},
      {"no taller than the small letters", u"gaomin(iang", 100, 123, false, u"gaomin(iang"},
      {"between digits", u"12(34", 100, 132, false, u"12(34"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    testsupport::BinaryImage image(400, 200);
    testsupport::AddBlock(f.context(), &image, 0, 0);
    f.Word(c.text, 10, 100, 130);
    const int n = f.context()->cellCount;
    for (int k = 0; k < n; ++k) {
      CharCell& cell = f.cell(k);
      const uint16_t code = cell.code[0];
      if (code == '(' || code == ')') {
        cell.y0 = static_cast<int16_t>(c.y0);
        cell.y1 = static_cast<int16_t>(c.y1);
        if (c.dot) {
          image.Fill(cell.x0 + 3, 101, cell.x0 + 6, 120);  // the stem
          image.Fill(cell.x0 + 3, 125, cell.x0 + 6, 129);  // the dot
        }
      } else if (code >= 'a' && code <= 'z') {
        cell.y1 = 122;
      }
    }
    const int read = ReadLoneBracketsAsLetters(f.context(), 0, n);
    EXPECT_EQ(f.Text(), std::u16string(c.expected)) << c.name;
    EXPECT_EQ(read, std::u16string(c.expected) == c.text ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace engine
