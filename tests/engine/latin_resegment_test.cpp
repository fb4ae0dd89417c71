#include "engine/recognition/latin_resegment.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/recognition/glyph_records.h"
#include "tests/engine/latin_cells_fixture.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Reader;
using testsupport::ScriptedCells;
using testsupport::ScriptedReading;

// Every reading of any box: code with confidence (no notches: the profiles of
// the context stay cleared).
void ReadAllAs(ScriptedCells& s, uint16_t code, int confidence) {
  s.Add(ScriptedReading{Reader::kAny, -1, -1, -1, code, confidence});
}

TEST(ResegmentLatinWords, WordsPassedOverUnchanged) {
  struct Case {
    const char* name;
    int y1;   // word box bottom (taller than wide when large)
    int cjk;  // Chinese entry
  };
  const Case kCases[] = {{"taller than wide", 900, 0}, {"Chinese entry", 130, 1}};
  for (const Case& c : kCases) {
    LatinCells f;
    ScriptedCells s;
    f.Word(u"ab", 10, 100, 130, 20, 2, 20, 10, c.cjk);
    f.word(0)->y1 = static_cast<int16_t>(c.y1);
    ReadAllAs(s, 'Q', 99);
    EXPECT_EQ(ResegmentLatinWords(f.context()), 1);
    EXPECT_EQ(f.Text(), u"ab") << c.name;
    EXPECT_EQ(f.cell(0).confidence, 10) << c.name;
    EXPECT_EQ(s.calls(Reader::kCell), 0) << c.name;
  }
}

TEST(ResegmentLatinWords, PhoneWordKeepsItsNarrowDigits) {
  LatinCells f;
  ScriptedCells s;
  f.Word(u"12345678", 10, 100, 130, 12, 2, 20, 60);
  f.word(0)->fieldHint = 4;
  ReadAllAs(s, '8', 10);
  ResegmentLatinWords(f.context());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.cell(i).confidence, 75) << i;
  EXPECT_EQ(s.calls(Reader::kCell), 0);
}

TEST(ResegmentLatinWords, WebStartInAnEarlierPieceIsTakenAsRead) {
  LatinCells f;
  ScriptedCells s;
  f.Word(u"www. abc", 10, 100, 130, 20, 2, 20, 40);
  for (int i = 4; i < 7; ++i) f.cell(i).confidence = 90;
  ReadAllAs(s, 'w', 40);
  ResegmentLatinWords(f.context());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.cell(i).confidence, 75) << i;
  EXPECT_EQ(s.calls(Reader::kCell), 0);

  // The same letters in the word's last piece are examined as usual.
  LatinCells g;
  ScriptedCells t;
  g.Word(u"abc www.", 10, 100, 130, 20, 2, 20, 90);
  for (int i = 3; i < 6; ++i) g.cell(i).confidence = 40;
  ReadAllAs(t, 'w', 40);
  ResegmentLatinWords(g.context());
  EXPECT_EQ(t.calls(Reader::kCell), 3);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(g.cell(i).confidence, 40) << i;
}

TEST(ResegmentLatinWords, WebAddressOpeningItsWordOrValueIsTakenAsRead) {
  struct Case {
    const char16_t* text;
    int first;  // the first w
  };
  const Case kCases[] = {{u"WWW.abcd", 0}, {u"x:www.abcd", 2}};
  for (const Case& c : kCases) {
    LatinCells f;
    ScriptedCells s;
    f.Word(c.text, 10, 100, 130, 20, 2, 20, 90);
    for (int i = c.first; i < c.first + 3; ++i) f.cell(i).confidence = 30;
    ReadAllAs(s, 'f', 40);
    ResegmentLatinWords(f.context());
    EXPECT_EQ(s.calls(Reader::kCell), 0) << testsupport::Narrow(c.text);
    EXPECT_EQ(f.Text(), c.text);
    for (int i = c.first; i < c.first + 3; ++i) EXPECT_GE(f.cell(i).confidence, 55) << i;
  }

  // Uneven widths (one w as wide as two letters) are examined as usual.
  LatinCells g;
  ScriptedCells t;
  g.Word(u"www.abcd", 10, 100, 130, 20, 2, 20, 90);
  g.cell(0).x1 = 50;
  g.cell(0).confidence = 30;
  ReadAllAs(t, 'w', 40);
  ResegmentLatinWords(g.context());
  EXPECT_GT(t.calls(Reader::kCell), 0);
}

TEST(ResegmentLatinWords, ChineseLabelCellBeforeTheColonIsNotCutIntoLetters) {
  struct Case {
    const char* name;
    char16_t first;    // the label's first cell
    int firstWidth;    // its width
    bool examined;     // the unread second cell goes to the splitters
  };
  const Case kCases[] = {
      {"beside a Chinese character", u'\u90AE', 30, false},
      {"beside a Latin letter", u'T', 30, true},
      {"beside a much wider Chinese character", u'\u90AE', 60, true},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    ScriptedCells s;
    f.Word(u"#?:abcd", 10, 100, 130, 30, 2, 20, 90);
    f.cell(0).code[0] = static_cast<uint16_t>(c.first);
    f.cell(0).x1 = static_cast<int16_t>(f.cell(0).x0 + c.firstWidth);
    f.cell(1).code[0] = 0;
    f.cell(1).confidence = 0;
    ReadAllAs(s, 't', 20);
    ResegmentLatinWords(f.context());
    EXPECT_EQ(s.calls(Reader::kCell) > 0, c.examined) << c.name;
    if (!c.examined) {
      EXPECT_EQ(f.context()->cellCount, 7) << c.name;
      EXPECT_EQ(f.cell(1).code[0], 0) << c.name;
    }
  }
}

TEST(ResegmentLatinWords, WordWithoutACertainOrdinaryCellIsDropped) {
  struct Case {
    const char16_t* text;
    int confidence;
  };
  const Case kCases[] = {{u"abc", 10}, {u"1Il.", 90}};
  for (const Case& c : kCases) {
    LatinCells f;
    ScriptedCells s;
    f.Word(c.text, 10, 100, 130, 20, 2, 20, c.confidence);
    ReadAllAs(s, 'a', 10);
    ResegmentLatinWords(f.context());
    for (int i = 0; i < f.context()->cellCount; ++i) {
      EXPECT_EQ(f.cell(i).code[0], 0);
      EXPECT_EQ(f.cell(i).confidence, 0);
    }
  }
}

TEST(ResegmentLatinWords, PieceOf31CellsIsNotSplit) {
  LatinCells f;
  ScriptedCells s;
  std::u16string text(31, u'a');
  f.Word(text, 10, 100, 130, 20, 2, 20, 90);
  f.cell(5).confidence = 10;
  ReadAllAs(s, 'a', 10);
  ResegmentLatinWords(f.context());
  EXPECT_EQ(s.calls(Reader::kCell), 0);
  EXPECT_EQ(f.context()->cellCount, 31);
}

TEST(ResegmentLatinWords, UncertainCellGoesToTheDispatcher) {
  LatinCells f;
  ScriptedCells s;
  f.Word(u"aLb", 10, 100, 131, 40, 2, 20, 90);
  f.cell(1).confidence = 10;
  s.Add(ScriptedReading{Reader::kCell, -1, -1, -1, 'L', 20});
  ResegmentLatinWords(f.context());
  ASSERT_EQ(f.context()->cellCount, 4);  // the L lost its last quarter
  EXPECT_EQ(f.cell(1).x1, f.cell(2).x0);
  EXPECT_EQ(f.cell(1).x1, 82);
  EXPECT_EQ(f.cell(2).x1, 92);  // its old right edge
  EXPECT_EQ(f.word(0)->pieces[0]->charCount, 4);
  EXPECT_EQ(f.context()->lineTable.lineStart[1], 4);
}

TEST(ResegmentLatinWords, FairlyReadWideLetterOutlivesWeakerParts) {
  struct Case {
    const char* name;
    char16_t letter;  // the cell's first-pass reading (confidence 45)
    int partConfidence;
    const char16_t* text;
  };
  const Case kCases[] = {
      {"m cut into weaker parts", u'm', 10, u"amb"},
      {"m cut into better parts", u'm', 90, u"aiib"},
      {"a capital M is left to the splitters", u'M', 10, u"aiib"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    ScriptedCells s;
    f.Word(u"a?b", 10, 100, 131, 40, 2, 20, 90);
    f.cell(1).code[0] = static_cast<uint16_t>(c.letter);
    f.cell(1).confidence = 45;
    s.Add(ScriptedReading{Reader::kCell, -1, -1, -1, 'i', c.partConfidence});
    s.Add(ScriptedReading{Reader::kCell, 52, 92, -1, 'L', 20, 0, -1, -1, true});  // the whole, read first
    ResegmentLatinWords(f.context());
    EXPECT_EQ(f.Text(), c.text) << c.name;
    EXPECT_EQ(f.word(0)->pieces[0]->charCount, f.context()->cellCount) << c.name;
    EXPECT_EQ(f.context()->lineTable.lineStart[1], f.context()->cellCount) << c.name;
  }
}

TEST(ResegmentLatinWords, StateAndZipMakeAnAddress) {
  struct Case {
    const char16_t* text;
    int hint;
  };
  const Case kCases[] = {
      {u"Main Austin TX 78701", 11},
      {u"Main Springfield IL 62701", 11},
      {u"Main Springfield lL 62701", 11},  // l read for I
      {u"Main Springfield Il 62701", 13},  // no state code
  };
  for (const Case& c : kCases) {
    LatinCells f;
    ScriptedCells s;
    f.Word(c.text, 10, 100, 130, 20, 2, 20, 90);
    ResegmentLatinWords(f.context());
    EXPECT_EQ(f.word(0)->fieldHint, c.hint) << testsupport::Narrow(c.text);
  }
}

TEST(SplitUncertainCell, NarrowZAndNotchlessL) {
  {
    LatinCells f;
    ScriptedCells s;
    f.Word(u"Z", 10, 0, 31, 20);  // W 20 <= inner height 30
    ReadAllAs(s, 'Z', 40);
    SplitUncertainCell(f.context(), 0, 20);
    EXPECT_EQ(f.context()->cellCount, 1);
    EXPECT_EQ(f.cell(0).confidence, 25);
  }
  {
    LatinCells f;
    ScriptedCells s;
    f.Word(u"L", 0, 0, 31, 40);
    ReadAllAs(s, 'L', 20);
    SplitUncertainCell(f.context(), 0, 20);
    ASSERT_EQ(f.context()->cellCount, 2);
    EXPECT_EQ(f.cell(0).x1, 30);  // the last quarter cut off
    EXPECT_EQ(f.cell(1).x0, 30);
    EXPECT_EQ(f.cell(1).x1, 40);
  }
}

TEST(SplitAtPairedNotches, TwoPairsWithDeepValleysConfirmM) {
  LatinCells f;
  f.Word(u"w", 0, 0, 31, 31);
  GlyphProfiles& g = f.context()->glyphResult.profiles;
  g = GlyphProfiles{};
  g.topNotchCount = g.bottomNotchCount = 2;
  g.topNotches[0] = g.bottomNotches[0] = 10;
  g.topNotches[1] = g.bottomNotches[1] = 20;
  g.topProfile[10] = g.topProfile[20] = 25;
  g.bottomProfile[10] = g.bottomProfile[20] = 29;
  const TextBox B{0, 31, 0, 31};
  EXPECT_EQ(SplitAtPairedNotches(f.context(), B, 0), 1);
  EXPECT_EQ(f.context()->cellCount, 1);
  EXPECT_EQ(f.cell(0).code[0], 'm');
  EXPECT_EQ(f.cell(0).confidence, 80);
  EXPECT_EQ(f.cell(0).count, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A block holds at most 96 line entries: words past them are left alone and
// nothing past the line table is written.
TEST(ResegmentLatinWords, StopsAtTheEntryLimit) {
  testsupport::LatinCells f;
  for (int l = 0; l < 4; ++l) {
    f.Line();
    for (int g = 0; g < 25; ++g) f.Word(u"ab", 10 + 50 * g, 100 + 40 * l, 130 + 40 * l, 20, 2, 20, 90);
  }
  LineTable& t = f.context()->lineTable;
  t.lineStart[98] = -7;
  EXPECT_EQ(ResegmentLatinWords(f.context()), 1);
  EXPECT_EQ(t.lineStart[98], -7);
  EXPECT_EQ(t.lineStart[96], 192);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Reader;
using testsupport::ScriptedCells;

// Two notch pairs that are no "m": the letters are cut at the bottom notches.
TEST(SplitAtPairedNotches, PairsAwayFromAnMAreCut) {
  LatinCells f;
  ScriptedCells s;
  f.Word(u"w", 0, 0, 31, 31);
  GlyphProfiles& g = f.context()->glyphResult.profiles;
  g = GlyphProfiles{};
  g.topNotchCount = g.bottomNotchCount = 2;
  g.topNotches[0] = g.bottomNotches[0] = 10;
  g.topNotches[1] = g.bottomNotches[1] = 20;
  s.Add(Reader::kCell, 1, 21, 'a', 60);
  s.Add(Reader::kCell, 1, 11, 'r', 60);
  s.Add(Reader::kCell, 11, 31, 'n', 60);
  s.Add(Reader::kCell, 11, 21, 'i', 60);
  s.Add(Reader::kCell, 21, 31, 'n', 60);
  const TextBox B{0, 31, 0, 31};
  EXPECT_EQ(SplitAtPairedNotches(f.context(), B, 0), 1);
  ASSERT_EQ(f.context()->cellCount, 3);
  EXPECT_EQ(f.Text(), u"rin");
  EXPECT_EQ(f.cell(0).x1, 11);
  EXPECT_EQ(f.cell(1).x0, 11);
  EXPECT_EQ(f.cell(1).x1, 21);
  EXPECT_EQ(f.cell(2).x0, 21);
  EXPECT_EQ(f.cell(2).x1, 31);
}

// One letter is peeled off the left at its top notch; the rest reads on.
TEST(PeelTouchingLetters, PeelsTheFirstLetterAtItsNotch) {
  LatinCells f;
  ScriptedCells s;
  f.Word(u"m", 0, 0, 31, 40);
  GlyphProfiles& g = f.context()->glyphResult.profiles;
  g = GlyphProfiles{};
  g.topNotchCount = g.bottomNotchCount = 1;
  g.topNotches[0] = 20;
  g.bottomNotches[0] = 5;
  s.Add(Reader::kCell, 0, 6, 'r', 80);    // cut at the bottom notch: an r is no first letter
  s.Add(Reader::kCell, 0, 21, 'n', 80);   // cut at the top notch
  s.Add(Reader::kCell, 21, 40, 'l', 80);  // the rest
  PeelTouchingLetters(f.context(), TextBox{0, 40, 0, 31}, 0);
  ASSERT_EQ(f.context()->cellCount, 2);
  EXPECT_EQ(f.Text(), u"nl");
  EXPECT_EQ(f.cell(0).x1, 21);
  EXPECT_EQ(f.cell(1).x0, 21);
  EXPECT_EQ(f.cell(1).x1, 40);
}

// An unread cell a letter wide in the x-height band of a Latin word is read
// by its shape (the classifier's next small letter after no character)
// before any splitter cuts it, and keeps its box; when the next class is no
// small letter it goes to the dispatcher as before.
TEST(ResegmentLatinWords, UnreadLetterWideCellIsReadByItsShapeBeforeCutting) {
  struct Case {
    const char* name;
    uint16_t next;  // the class ranked after no character
    bool taken;
  };
  const Case kCases[] = {{"next class a small letter", 'n', true}, {"next class a capital", 'N', false}};
  for (const Case& c : kCases) {
    LatinCells f;
    ScriptedCells s;
    std::u16string text = u"cha";
    text += u'\0';
    text += u"ge.com";
    f.Word(text, 10);  // cells 22 apart: the unread one spans 76 .. 96
    f.cell(3).count = 0;
    f.cell(3).confidence = 0;
    s.Add(Reader::kBesideNone, 76, 96, c.next, 0);  // every other reading finds nothing
    ResegmentLatinWords(f.context());
    EXPECT_EQ(f.Text() == u"change.com", c.taken) << c.name;
    if (c.taken) {
      EXPECT_EQ(f.cell(3).x0, 76) << c.name;
      EXPECT_EQ(f.cell(3).x1, 96) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine
