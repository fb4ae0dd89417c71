#include "engine/recognition/latin_labels.h"

#include <gtest/gtest.h>

#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Narrow;

TEST(TypeLineByLabel, LetterAndColonTypeAtOnce) {
  struct Case {
    const char16_t* text;
    int confidence;
    int hint;
  };
  const Case kCases[] = {
      {u"F:12345678", 90, 5},
      {u"f:12345678", 90, 5},
      {u"T:12345678", 90, 3},
      {u"T:12345678", 25, 13},  // an unusable first cell types nothing
      {u"X:12345678", 90, 13},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    const int entry = f.Word(c.text, 10);
    f.cell(0).confidence = static_cast<uint16_t>(c.confidence);
    TypeLineByLabel(f.context(), f.word(0), entry);
    EXPECT_EQ(f.word(0)->fieldHint, c.hint) << Narrow(c.text);
    EXPECT_EQ(f.Text(), c.text);
  }
}

TEST(TypeLineByLabel, LeadingColonIsDeleted) {
  LatinCells f;
  const int entry = f.Word(u":abcdef", 10);
  TypeLineByLabel(f.context(), f.word(0), entry);
  EXPECT_EQ(f.cell(0).code[0], 0);
}

TEST(TypeLineByLabel, Te1BeforeItsColonBecomesTel) {
  LatinCells f;
  const int entry = f.Word(u"Te1 : 12345678", 10);
  TypeLineByLabel(f.context(), f.word(0), entry);
  EXPECT_EQ(f.Text(), u"Tel:12345678");
  EXPECT_EQ(f.word(0)->fieldHint, 3);
  EXPECT_EQ(f.cell(2).confidence, 100);
}

TEST(TypeLineByLabel, TelWithoutColonGetsOneBeforeItsValue) {
  LatinCells f;
  const int entry = f.Word(u"Tel. 12345678", 10);
  TypeLineByLabel(f.context(), f.word(0), entry);
  EXPECT_EQ(f.word(0)->fieldHint, 3);
  EXPECT_EQ(f.Text(0, 4), u"Tel:");
}

TEST(TypeLineByLabel, ConfidentAtSignInTheMiddleMakesMail) {
  LatinCells f;
  const int entry = f.Word(u"someone@example", 10);
  TypeLineByLabel(f.context(), f.word(0), entry);
  EXPECT_EQ(f.word(0)->fieldHint, 7);
}

TEST(MatchLatinLabel, LetterRules) {
  struct Case {
    const char16_t* label;
    int hint;
    const char16_t* written;
  };
  const Case kCases[] = {
      {u"M0bi1e", 6, u"M0bi1e"},   // m o b in a row, 0 read as o
      {u"Emall", 7, u"Emall"},     // E then m, before any matching
      {u"Te1", 3, u"Tel"},
      {u"TeL", 3, u"TeL"},         // an L stays L
      {u"P,O", 11, u"p.O"},
      {u"P.C", 12, u"p.c"},
      {u"M.P", 6, u"M.p"},
      {u"Add", 11, u"Add"},
      {u"Fex", 5, u"Fax"},
      {u"B0x", 11, u"Box"},
      {u"Z1p", 12, u"Zip"},
      {u"D1r", 3, u"Dir"},
      {u"Hp", 13, u"Hp"},          // two cells: no rule
      {u"mb", 6, u"mp"},
      {u"PC", 12, u"pc"},
      {u"QQ", 14, u"qq"},
      {u"F", 5, u"F"},
      {u"C", 6, u"C"},
      {u"Fabx", 5, u"Faxx"},
      {u"tQxe", 3, u"Tel~"},
      {u"Line", 3, u"Line"},
      {u"Web", 13, u"Web"},        // three cells: nothing beyond the rows and "Mob"
      {u"M0b", 6, u"Mob"},
      {u"mob", 6, u"Mob"},
      {u"Mab", 13, u"Mab"},
      {u"Cel", 6, u"Cel"},
      {u"Tel.,", 3, u"Tel~."},    // a final '.' is left out; a fourth ',' is deleted
      {u"Tax", 13, u"Tax"},        // a tax number's label, no fax
      {u"TAXcode", 13, u"TAXcode"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.label, 10);
    const int n = f.context()->cellCount;
    MatchLatinLabel(f.context(), f.word(0), 0, n, n);
    EXPECT_EQ(f.word(0)->fieldHint, c.hint) << Narrow(c.label);
    EXPECT_EQ(f.Text(), c.written) << Narrow(c.label);
  }
}

TEST(MatchLatinLabel, KeywordsByEditDistance) {
  struct Case {
    const char16_t* label;
    int hint;
    const char16_t* written;
  };
  const Case kCases[] = {
      {u"Pagcr", 3, u"pager"},
      {u"movil", 6, u"m\u00F3vil"},
      {u"Websitc", 8, u"website"},
      {u"Intemet", 8, u"nternet"},      // longer keyword: its last letters
      {u"Postcod", 12, u"ostcode"},    // the keyword's last letters only
      {u"Qwertyuiop", 13, u"Qwertyuiop"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.label, 10);
    const int n = f.context()->cellCount;
    MatchLatinLabel(f.context(), f.word(0), 0, n, n);
    EXPECT_EQ(f.word(0)->fieldHint, c.hint) << Narrow(c.label);
    EXPECT_EQ(f.Text(), c.written) << Narrow(c.label);
  }
}

// A keyword longer than its label is written into the label's cells only;
// the cell before the label keeps its reading.
TEST(MatchLatinLabel, LongerKeywordNeverWritesBeforeTheLabel) {
  LatinCells f;
  f.Word(u"XIntemet", 10);
  MatchLatinLabel(f.context(), f.word(0), 1, 8, 8);
  EXPECT_EQ(f.word(0)->fieldHint, 8);
  EXPECT_EQ(f.Text(), u"Xnternet");
  EXPECT_EQ(f.cell(0).confidence, 90);
}

TEST(MatchLatinLabel, LongLabelStartsAfterItsLastWideGap) {
  LatinCells f;
  f.Word(u"abcdefghij Pagcr", 10, 100, 130, 20, 2, 20);
  const int n = f.context()->cellCount;
  MatchLatinLabel(f.context(), f.word(0), 0, n, n);
  EXPECT_EQ(f.word(0)->fieldHint, 3);
  EXPECT_EQ(f.Text(), u"abcdefghijpager");
}

TEST(IsSeparatedCell, GapsAroundCellsAndColons) {
  LatinCells f;
  f.Word(u"ab :c", 10, 100, 130, 20, 2, 20);  // "ab" then ":c" 20 columns later
  f.cell(3).x0 = f.cell(2).x1;                 // the colon touches the c
  EXPECT_EQ(IsSeparatedCell(f.context(), 0), 1);  // no previous cell
  EXPECT_EQ(IsSeparatedCell(f.context(), 1), 1);  // a gap of more than one column after it
  EXPECT_EQ(IsSeparatedCell(f.context(), 2), 0);
  EXPECT_EQ(IsSeparatedCell(f.context(), 3), 1);  // last cell: no cell after it
  LatinCells g;
  g.Word(u"ab : c", 10, 100, 130, 20, 2, 20);
  EXPECT_EQ(IsSeparatedCell(g.context(), 2), 1);
  EXPECT_EQ(IsSeparatedCell(g.context(), 3), 1);
  EXPECT_EQ(IsSeparatedCell(g.context(), 99), 0);
}

TEST(LatinLabelHint, SlotsGiveTheirHints) {
  struct Case {
    int slot, hint;
  };
  const Case kCases[] = {{0, 3},  {11, 3},  {12, 7},  {14, 7},  {15, 6},  {25, 6}, {26, 8},
                         {27, 8}, {28, 11}, {32, 11}, {33, 12}, {35, 12}, {36, 5}, {38, 5},
                         {39, 13}, {-1, 13}};
  for (const Case& c : kCases) EXPECT_EQ(LatinLabelHint(c.slot), c.hint) << c.slot;
}

// The label of an entry holding an e-mail address, misread in one cell or
// read as look-alikes, is spelled out; other labels and values stay.
TEST(SpellMailLabel, AnEmailEntrysLabelIsSpelledWhenAllButOneCellAgree) {
  struct Case {
    const char* behaviour;
    std::u16string text;  // '~' an unread cell
    int changed;
    std::u16string expected;
  } const kCases[] = {
      {"Email with its E unread and l read as (", u"~mai(:vi@a.cn", 1, u"email:vi@a.cn"},
      {"a capital E kept, l read as 1", u"Emai1:vi@a.cn", 1, u"Email:vi@a.cn"},
      {"e-mail with its hyphen unread", u"e~mail:vi@a.cn", 1, u"e-mail:vi@a.cn"},
      {"Mail with a read as @", u"M@il:vi@a.cn", 1, u"Mail:vi@a.cn"},
      {"a label right already", u"email:vi@a.cn", 0, u"email:vi@a.cn"},
      {"two cells unlike the word", u"imaix:vi@a.cn", 0, u"imaix:vi@a.cn"},
      {"a colon too early for a mail label", u"Tel:vi@a.cn", 0, u"Tel:vi@a.cn"},
      {"no colon", u"vivian@a.cn", 0, u"vivian@a.cn"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    for (int i = 0; i < f.context()->cellCount; ++i) {
      if (f.cell(i).code[0] == u'~') f.cell(i).code[0] = 0;
    }
    EXPECT_EQ(SpellMailLabel(f.context(), 0, f.context()->cellCount), c.changed) << c.behaviour;
    EXPECT_EQ(Narrow(f.Text()), Narrow(c.expected)) << c.behaviour;
  }
  EXPECT_EQ(SpellMailLabel(nullptr, 0, 3), 0);
}

}  // namespace
}  // namespace engine
