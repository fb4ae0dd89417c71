#include "engine/recognition/phone_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Narrow;

// A line read as text (a piece for each group between blanks, every cell at
// confidence 10) and what FixPhoneLine leaves of it; hint, when given, the
// entry's hint after it.
constexpr int kAnyHint = -100;
struct FixedLineCase {
  const char* behaviour;
  const char16_t* text;
  const char16_t* expected;
  int hint = kAnyHint;
};

void ExpectFixedLines(const std::vector<FixedLineCase>& cases) {
  for (const FixedLineCase& c : cases) {
    LatinCells f;
    f.Word(c.text, 10);
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(Narrow(f.Text()), Narrow(c.expected)) << c.behaviour;
    if (c.hint != kAnyHint) EXPECT_EQ(f.word(0)->fieldHint, c.hint) << c.behaviour;
  }
}

TEST(FixPhoneLine, EmptyBracketsBecomeZero) {
  LatinCells f;
  f.Word(u"0()123", 10);
  FixPhoneLine(f.context(), f.word(0), 0, 6);
  EXPECT_EQ(f.Text(), u"00~123");
}

TEST(FixPhoneLine, ExtensionWordAfterTheNumberBecomesP) {
  LatinCells f;
  f.Word(u"12345678 ext.", 10);
  FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
  EXPECT_EQ(f.Text(), u"12345678p~~~");
  EXPECT_EQ(f.cell(8).confidence, 100);
}

TEST(FixPhoneLine, TenDigitsFrom3AfterAColonAreAMobileNumber) {
  LatinCells f;
  f.Word(u"Mob:3801234567", 10);
  FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
  EXPECT_EQ(f.Text(), u"~~~13801234567");
  EXPECT_EQ(f.word(0)->fieldHint, 6);
}

// A label ended by its colon before an eleven-digit mobile number stays in
// the text; only the hint tells the number is a mobile one.
TEST(FixPhoneLine, LabelBeforeColonAndElevenDigitsStays) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"\u624B\u673A:19919049927", u"\u624B\u673A:19919049927"},
      {u"Mob:13801234567", u"Mob:13801234567"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(f.Text(), c.expected) << Narrow(c.text);
    EXPECT_EQ(f.word(0)->fieldHint, 6) << Narrow(c.text);
  }
}

// A comma or full stop inside a number whose box stands in the middle of the
// digits' height is a speck cut off a digit and leaves; one on the baseline
// (a full stop) or reaching below it (a comma) is a mark of the number.
TEST(FixPhoneLine, SpeckReadAsAMarkAmongDigitsLeaves) {
  struct Case {
    const char* behaviour;
    char16_t mark;
    int y0, y1;  // the mark's rows; the digits stand on rows 100 .. 130
    const char16_t* expected;
  };
  const Case kCases[] = {
      {"a comma in the middle of the digits", u',', 107, 112, u"Tel:4403~4485"},
      {"a full stop in the middle of the digits", u'.', 110, 115, u"Tel:4403~4485"},
      {"a full stop on the baseline", u'.', 124, 130, u"Tel:4403.4485"},
      {"a comma below the baseline", u',', 124, 135, u"Tel:4403,4485"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(std::u16string(u"Tel:4403") + c.mark + u"4485", 10);
    f.cell(8).y0 = static_cast<int16_t>(c.y0);
    f.cell(8).y1 = static_cast<int16_t>(c.y1);
    f.cell(8).confidence = 100;
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(f.Text(), c.expected) << c.behaviour;
  }
}

// The '+' opening an international number, printed small, is read as a full
// stop or a comma; standing across the middle of the digit after it, a third
// of its height tall or more, it is the '+' again. A mark on the baseline, a
// small speck, and a mark close after a digit are no '+'.
TEST(FixPhoneLine, PlusReadAsAStopOpeningTheNumber) {
  struct Case {
    const char* behaviour;
    const char16_t* text;  // the mark is cell 1; cell 0 ends at x0 + firstWidth
    int firstWidth;
    int y0, y1;  // the mark's rows; the digits stand on rows 100 .. 130
    bool plus;
  };
  const Case kCases[] = {
      {"a stop across the middle after an icon", u"&.81348271593", 20, 108, 122, true},
      {"a comma across the middle", u"&,81348271593", 20, 108, 122, true},
      {"after an icon read as a digit, apart", u"0.81348271593", 5, 108, 122, true},
      {"a stop on the baseline", u"&.81348271593", 20, 122, 130, false},
      {"a small speck in the middle", u"&.81348271593", 20, 113, 117, false},
      {"a stop close after a digit", u"0.81348271593", 20, 108, 122, false},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    f.cell(0).x1 = static_cast<int16_t>(f.cell(0).x0 + c.firstWidth);
    f.cell(1).x1 = static_cast<int16_t>(f.cell(1).x0 + (c.y1 - c.y0));
    f.cell(1).y0 = static_cast<int16_t>(c.y0);
    f.cell(1).y1 = static_cast<int16_t>(c.y1);
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(f.cell(1).code[0] == u'+', c.plus) << c.behaviour;
  }
}

// A label run together with the '+' and a country code ("Tel+1", an icon
// and "+1") ends before the '+' (its last cell becomes the colon): the
// country code's 1, one tall stroke read as l, i or ':', is read as 1 and
// kept in the number instead of becoming the label's colon. A mark as short
// as a colon (two dots) is left as read.
TEST(FixPhoneLine, CountryCodeRunTogetherWithTheLabel) {
  struct Case {
    const char* behaviour;
    const char16_t* text;  // the number on rows 100 .. 130; the stroke is cell `stroke`
    int stroke;
    int y0;                // the stroke's top row (its bottom is 130)
    const char16_t* want;
  };
  const Case kCases[] = {
      {"a 1 read as l after Tel+", u"Tel+l (555) 010 0000", 4, 102, u"Te:+1(555)0100000"},
      {"a 1 read as ':' after an icon and +, the icon the colon", u"&+: (555) 010 0000", 2, 101, u":+1(555)0100000"},
      {"a 1 read as i, a code of two digits", u"Tel+4i 55 010 0000", 5, 100, u"Te:+41550100000"},
      {"a 1 read right after Tel+", u"Tel+1 (555) 010 0000", 4, 100, u"Te:+1(555)0100000"},
      {"a real colon, short, is no 1", u"Tel+: (555) 010 0000", 4, 110, u"Tel+:(555)0100000"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    f.cell(c.stroke).y0 = static_cast<int16_t>(c.y0);
    f.cell(c.stroke).x1 = static_cast<int16_t>(f.cell(c.stroke).x0 + 8);
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(f.Text(), c.want) << c.behaviour;
  }
}

// A label holds no '+': the label ends at its own letters and closing mark,
// and a '+' after them opens the number even when its country code was
// misread (a letter, a mark split off as a piece of its own) so that the
// number's first clear piece is its bracketed area code or a digit. The
// label's last cell becomes its colon (spelt as the label list has it).
TEST(FixPhoneLine, PlusAfterTheLabelOpensTheNumber) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"TEL.+8a (52) 655 6333", u"TeL:+8a(52)6556333"},
      {u"Tel:+8a , (52) 655 6333", u"Tel:+8a,(52)6556333"},
      {u"T.+8a4 52 655 6333", u"T:+8a4526556333"},
      {u"Phone+8a (52) 655 6333", u"phon:+8a(52)6556333"},
      {u"FAX+8a (52) 655 6333", u"Fa:+8a(52)6556333"},
      {u"Mobile:+8a (52) 655 6333", u"Mobile:+8a(52)6556333"},
      {u"T+EL +8a (52) 655 6333", u"T+E:+8a(52)6556333"},  // a '+' of its own opens the number
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(Narrow(f.Text()), Narrow(c.expected)) << Narrow(c.text);
  }
}

TEST(FixPhoneLine, LettersInTheNumberAndWeakDigits) {
  LatinCells f;
  f.Word(u"Tel:1234X5678", 10);
  f.cell(8).confidence = 60;   // X: the extension mark
  f.cell(5).confidence = 40;   // a weak digit
  f.cell(6).code[0] = 'l';     // l reads as 1
  f.cell(6).confidence = 60;
  FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
  EXPECT_EQ(f.Text(), u"Tel:1214p5678");
  EXPECT_EQ(f.cell(5).confidence, 50);
}

// A group in brackets opening the number is its area code, its letters read
// as digits; a P opening the number is a misread digit (the "(0" run
// together), not the extension mark. After the number's first digit a group
// in brackets is a note left as read, and a P the extension mark.
TEST(FixPhoneLine, BracketsAndMarksOpeningTheNumberAreItsDigits) {
  struct Case {
    const char* behaviour;
    const char16_t* text;
    int weak[2];          // cells read weakly (confidence 60), -1 none
    char16_t further[2];  // their second readings
    const char16_t* expected;
  };
  const Case kCases[] = {
      {"letters of an area code in brackets", u"Fax:(os32)58497533", {5, 6}, {u'0', u'5'},
       u"Fax:(0532)58497533"},
      {"a P opening the number", u"Fax:P53258497533", {4, -1}, {u'0', 0}, u"Fax:053258497533"},
      {"a note in brackets after the number", u"Tel:12345678(Uo)", {14, -1}, {u'0', 0}, u"Tel:12345678(Uo)"},
      {"a P after the digits", u"Tel:1234P5678", {8, -1}, {u'0', 0}, u"Tel:1234p5678"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    for (int j = 0; j < 2; ++j) {
      if (c.weak[j] < 0) continue;
      engine::CharCell& cell = f.cell(c.weak[j]);
      cell.confidence = 60;
      cell.code[1] = c.further[j];
      cell.count = 2;
    }
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);  // outside every block: own readings
    EXPECT_EQ(f.Text(), c.expected) << c.behaviour;
  }
}

// A Latin label run together with its number in one piece, its colon lost,
// ends at the piece's first digit: the area code is the number's, not the
// label's (its last cell stands for the colon). Too few digits after the
// letters, or too many letters, are no such piece: the number starts at the
// next piece.
TEST(FixPhoneLine, LabelRunTogetherWithTheNumberEndsAtItsFirstDigit) {
  ExpectFixedLines({
      {"a fax label and its area code", u"Fax037l - 4436946", u"Fa:0371-4436946"},
      {"two digits after the letters", u"Fax03l - 4436946", u"Fax03l:4436946"},
      {"a word of seven letters", u"Faxline037l - 4436946", u"Faxline037l:4436946"},
  });
}

// A colon standing one to three digits or look-alikes after a '(' or '+'
// is read inside the number (a misread ')' or digit of the area code), not
// the label's end: the label ends before the number's first piece, and the
// country code and area code stay in the number. A colon after the label's
// letters still ends the label.
TEST(FixPhoneLine, ColonInsideTheAreaCodeIsNoLabelEnd) {
  ExpectFixedLines({
      {"a colon after a bracket and a look-alike", u"Tel +81 (S: 655 6333", u"Te:+81(S:6556333"},
      {"a colon after the country code", u"Phone +8: 52 655 6333", u"phon:+8:526556333"},
      {"a colon after the label", u"Tel: +81 (52) 655 6333", u"Tel:+81(52)6556333"},
  });
}

// The label "Office" read as digits and look-alikes does not open the
// number: the number starts at the next piece and the entry is a telephone.
// Digits opening a number stay its digits: a short first group, a five-digit
// group before too few digits for a second number, no opening "0" and stem.
TEST(FixPhoneLine, OfficeLabelReadAsDigitsIsNoPartOfTheNumber) {
  ExpectFixedLines({
      {"letters among the digits", u"016ce 0225 - 839 - 3941", u"016c:0225-839-3941", 3},
      {"a bracket for the ff and letters", u"01(icc +84 28 2309 8052", u"01(ic:+842823098052", 3},
      {"five look-alike digits before eight", u"01868 6744 1444", u"0186:67441444", 3},
      {"the label read whole, no mainland mobile", u"0ffice 03-3249-9023", u"0ffic:03-3249-9023", 3},
      {"a short area code", u"0225 839 3941", u"02258393941", kNoFieldHint},
      {"five digits before six", u"01234 567890", u"01234567890", kNoFieldHint},
      {"no stem after the 0", u"05868 6744 1444", u"0586867441444", kNoFieldHint},
  });
}

// The brackets of an area code after the country code misread (as 1s, as
// letters) are brackets again; a 1 that is a digit of the number stays.
TEST(FixPhoneLine, MisreadBracketsAfterTheCountryCode) {
  ExpectFixedLines({
      {"a lone 1 and a group closed by 1", u"Cell: +81 1 701 5424 2199", u"Cell:+81(70)54242199"},
      {"a group closed by a letter", u"Cell: +81 ( 70y 5424 2199", u"Cell:+81(70)54242199"},
      {"a North American area code", u"T: +1 12121 131 5003", u"T:+1(212)1315003"},
      {"a North American area code in letters", u"T: +1 t2121 131 5003", u"T:+1(212)1315003"},
      {"a city code 1 before a two-digit group", u"Tel: +33 1 41 22 33 44", u"Tel:+33141223344"},
      {"another area code opening with 1", u"Tel: +44 12121 131 500", u"Tel:+4412121131500"},
      {"nothing after the area code", u"Tel: +81 1 701", u"Tel:+811701"},
  });
}

// A P or X among the first six digits of a number opened by '+' is a digit
// misread and is read again (here by its own further reading); later, or in
// a number without '+', it is the extension mark.
TEST(FixPhoneLine, NoExtensionMarkInAnInternationalNumbersFirstDigits) {
  struct Case {
    const char* behaviour;
    const char16_t* text;
    int weak;  // the P or X cell, read weakly with a 4 as its further reading
    const char16_t* expected;
  };
  const Case kCases[] = {
      {"after the area code", u"Fax:+813p2085718", 8, u"Fax:+81342085718"},
      {"after the country code", u"Fax:+8p65814322", 6, u"Fax:+8465814322"},
      {"after the whole number", u"Tel:+81342085718x12", 16, u"Tel:+81342085718p12"},
      {"in a national number", u"Tel:1234X5678", 8, u"Tel:1234p5678"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 90);
    engine::CharCell& cell = f.cell(c.weak);
    cell.confidence = 60;
    cell.code[1] = u'4';
    cell.count = 2;
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(Narrow(f.Text()), Narrow(c.expected)) << c.behaviour;
  }
}

TEST(FixPhoneLine, ColonAsLastCellChangesNothing) {
  LatinCells f;
  f.Word(u"Tel123:", 10);
  f.cell(3).confidence = 40;
  FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
  EXPECT_EQ(f.Text(), u"Tel123:");
  EXPECT_EQ(f.cell(3).confidence, 40);
}

// No country code starts with 0: a "0" right after the number's '+' whose
// ink holds two counters stacked is an 8 misread. A 0 of one counter, a
// two-counter "0" later in the number, and a cell outside every block image
// stay as read.
TEST(FixPhoneLine, CountryCodeZeroWithTwoCountersIsAnEight) {
  constexpr int kW = 500, kH = 200;
  struct Case {
    const char* behaviour;
    const char16_t* text;  // cells 20 wide, 2 apart, from column 10, rows 100 .. 130
    int drawn;             // the cell drawn, -1 none
    bool twoCounters;      // drawn as an 8 (else as a 0)
    bool withImage;
    const char16_t* want;
  };
  const Case kCases[] = {
      {"an 8 read as 0 after the +", u"Tel:+01 3 1234 5678", 5, true, true, u"Tel:+81312345678"},
      {"a 0 of one counter stays", u"Tel:+01 3 1234 5678", 5, false, true, u"Tel:+01312345678"},
      {"two counters later in the number", u"Tel:+44 0 1234 5678", 8, true, true, u"Tel:+44012345678"},
      {"no block image", u"Tel:+01 3 1234 5678", 5, true, false, u"Tel:+01312345678"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    std::vector<uint8_t> image(static_cast<size_t>(kW) * kH, 255);
    if (c.drawn >= 0) {
      const engine::CharCell& d = f.cell(c.drawn);
      const int x0 = d.x0 + 3, x1 = d.x1 - 4, y0 = d.y0 + 2, y1 = d.y1 - 3, mid = (y0 + y1) / 2;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const bool ring = x < x0 + 3 || x > x1 - 3 || y < y0 + 3 || y > y1 - 3;
          const bool waist = c.twoCounters && y >= mid - 1 && y <= mid + 1;
          if (ring || waist) image[static_cast<size_t>(y) * kW + x] = 0;
        }
      }
    }
    if (c.withImage) {
      f.context()->curBlockWidth = kW;
      f.context()->curBlockHeight = kH;
      f.context()->curBlockImage = image.data();
    }
    FixPhoneLine(f.context(), f.word(0), 0, f.context()->cellCount);
    EXPECT_EQ(f.Text(), c.want) << c.behaviour;
  }
}

TEST(MarkExtensionWords, ExtensionWords) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"123 \u8F6C", u"123p"},
      {u"123 \u5206\u673A", u"123p~"},
      {u"123 or", u"123Or"},
      {u"123 Ext", u"123p~~"},
      {u"123 \u8F6C45", u"123p45"},
      {u"123 4\u5206\u673A5", u"1234p~5"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    MarkExtensionWords(f.context(), f.word(0), 0, 0);
    EXPECT_EQ(f.Text(), c.expected) << Narrow(c.text);
  }
}

TEST(ForceDigit, KeptAndConvertedCodes) {
  struct Case {
    uint16_t in, out;
  };
  const Case kCases[] = {{'x', 'x'}, {'X', 'X'}, {'-', '-'}, {':', ':'}, {'7', '7'}, {'I', '1'}, {'l', '1'}};
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"a", 10);
    f.cell(0).code[0] = c.in;
    ForceDigit(f.context(), f.cells(), 0);
    EXPECT_EQ(f.cell(0).code[0], c.out) << c.in;
  }
  // Anything else is read by the digit classifier; a cell outside every block
  // is refused and deleted.
  LatinCells f;
  f.Word(u"S", 10);
  ForceDigit(f.context(), f.cells(), 0);
  EXPECT_EQ(f.cell(0).code[0], 0);
}

// A cell the digit classifier refuses keeps a digit among its own further
// readings, or the 1 of an I or l among them; one with neither is deleted.
TEST(ForceDigit, RefusedCellFallsBackOnItsOwnReadings) {
  struct Case {
    const char* behaviour;
    uint16_t readings[4];
    int count;
    uint16_t expected;
  };
  const Case kCases[] = {
      {"a digit among the readings", {'S', 'B', '5', 0}, 3, '5'},
      {"a narrow 1 read first as t", {'t', 'f', 'I', 'i'}, 4, '1'},
      {"an l among the readings", {'f', 'l', 0, 0}, 2, '1'},
      {"letters only", {'S', 'B', 'g', 0}, 3, 0},
      {"further readings beyond the count do not count", {'S', 'B', '5', 0}, 2, 0},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"a", 10);
    for (int j = 0; j < 4; ++j) f.cell(0).code[j] = c.readings[j];
    f.cell(0).count = static_cast<uint16_t>(c.count);
    ForceDigit(f.context(), f.cells(), 0);  // outside every block: refused
    EXPECT_EQ(f.cell(0).code[0], c.expected) << c.behaviour;
    EXPECT_EQ(f.cell(0).confidence > 25, c.expected != 0) << c.behaviour;
  }
}

// A sliver of a cell, at most half as wide as high, with a 1, I or l among
// its readings is the 1 before any digit reading; a wider cell with the same
// readings goes the usual way (here: refused, its further digit taken).
TEST(ForceDigit, ANarrowCellWithAOneAmongItsReadingsIsTheOne) {
  struct Case {
    const char* behaviour;
    int width;  // of a cell 30 high
    uint16_t readings[4];
    uint16_t expected;
  };
  const Case kCases[] = {
      {"a narrow 1 read as a bracket", 9, {')', '7', 'l', 0}, '1'},
      {"a narrow 1 read as j", 15, {'j', 'I', 0, 0}, '1'},
      {"a wider cell keeps the usual way", 16, {')', '7', 'l', 0}, '7'},
      {"a narrow cell without a 1 among its readings", 9, {')', '7', 0, 0}, '7'},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"a", 10, 100, 130, c.width);
    for (int j = 0; j < 4; ++j) f.cell(0).code[j] = c.readings[j];
    f.cell(0).count = 4;
    ForceDigit(f.context(), f.cells(), 0);  // outside every block: a digit reading is refused
    EXPECT_EQ(f.cell(0).code[0], c.expected) << c.behaviour;
    EXPECT_GT(f.cell(0).confidence, 25) << c.behaviour;
  }
}

// A sliver read first as a stem with a flag or a foot (f, j, t, '!', '|'),
// refused by the digit classifier and with no digit among its readings, is
// the 1; a wider cell so read, or a sliver read as another letter, is
// deleted.
TEST(ForceDigit, ANarrowStemReadAsALetterIsTheOne) {
  struct Case {
    const char* behaviour;
    int width;  // of a cell 30 high
    uint16_t reading;
    uint16_t expected;
  };
  const Case kCases[] = {
      {"a narrow f", 11, 'f', '1'},
      {"a narrow t", 9, 't', '1'},
      {"a narrow exclamation mark", 6, '!', '1'},
      {"a wider f", 16, 'f', 0},
      {"a narrow r", 11, 'r', 0},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"a", 10, 100, 130, c.width);
    f.cell(0).code[0] = c.reading;
    f.cell(0).count = 1;
    ForceDigit(f.context(), f.cells(), 0);  // outside every block: refused
    EXPECT_EQ(f.cell(0).code[0], c.expected) << c.behaviour;
  }
}

TEST(IsNumberLikeRun, Cases) {
  struct Case {
    const char16_t* text;
    int h;
    bool expected;
  };
  const Case kCases[] = {
      {u"(010)1234-5678", 29, true},
      {u"(010)1234-5678", 48, false},  // large print
      {u"abcd12", 29, false},
      {u"ab123", 29, true},
      {u"12@34", 29, false},
      {u"Telephonenumber12345678", 29, true},  // 8 number cells, a third of the run
      {u"Okayama,700-0824JAPAN", 29, false},    // as many beside place words
      {u"Setagaya,Tokyo,154-0004", 29, false},
      {u"Sakai-shi,Osaka,590-0078,Japan", 29, false},
      {u"MOB:+81-80-4726-3158(Japan)", 29, true},  // half the cells: a word after stays
      {u"123", 29, true},                           // three digits are enough
      {u"Ab0", 29, false},                          // a short word whose last letter reads as a digit
      {u"QR9", 29, false},
      {u"x-12", 29, false},                         // number marks, but two digits
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    EXPECT_EQ(IsNumberLikeRun(f.cells(), 0, f.context()->cellCount, c.h), c.expected) << Narrow(c.text);
  }
}

TEST(SplitLineAtLabels, TwoLabelledNumbersBecomeTwoEntries) {
  LatinCells f;
  f.Word(u"Tel: 12345678 Fax: 87654321", 10);
  ASSERT_EQ(f.context()->cellCount, 24);
  EXPECT_EQ(SplitLineAtLabels(f.context()), 2);
  const TextLine* line = f.context()->textLines[0];
  ASSERT_EQ(line->wordCount, 2);
  EXPECT_EQ(line->words[0]->pieceCount, 2);
  EXPECT_EQ(line->words[1]->pieceCount, 2);
  EXPECT_EQ(line->words[1], f.word(0));
  const LineTable& t = f.context()->lineTable;
  EXPECT_EQ(t.lineCount, 2);
  EXPECT_EQ(t.lineStart[0], 0);
  EXPECT_EQ(t.lineStart[1], 12);
  EXPECT_EQ(t.lineStart[2], 24);
  EXPECT_EQ(line->words[0]->fieldHint, 13);
  EXPECT_LT(line->words[0]->x1, line->words[1]->x0);
}

TEST(SplitLineAtLabels, SixSeparatedColonsAreRefused) {
  LatinCells f;
  f.Word(u"Ab : cd : ef : gh : ij : kl : mn", 10);
  EXPECT_EQ(SplitLineAtLabels(f.context()), -1);
}

TEST(SplitLineAtLabels, NothingToSplitGivesOne) {
  LatinCells f;
  f.Word(u"Tel: 12345678", 10);
  EXPECT_EQ(SplitLineAtLabels(f.context()), 1);
  EXPECT_EQ(f.context()->textLines[0]->wordCount, 1);
}

TEST(SplitLineAtLabels, AddressEntriesAreNotSplit) {
  LatinCells f;
  f.Word(u"Tel: 12345678 Fax: 87654321", 10);
  f.word(0)->fieldHint = 11;
  EXPECT_EQ(SplitLineAtLabels(f.context()), 1);
  EXPECT_EQ(f.context()->textLines[0]->wordCount, 1);
}

// A block holds at most 96 line entries: a split that would start a 97th is
// not made, and nothing past the line table is written.
TEST(SplitLineAtLabels, NoSplitBeyondTheEntryLimit) {
  LatinCells f;
  f.Word(u"Tel: 12345678 Fax: 87654321", 10);
  LineTable& t = f.context()->lineTable;
  t.lineCount = kMaxLineEntries;
  for (int i = 2; i <= kMaxLineEntries; ++i) t.lineStart[i] = 24;
  t.lineStart[kMaxLineEntries + 1] = -7;
  EXPECT_EQ(SplitLineAtLabels(f.context()), 1);
  EXPECT_EQ(t.lineCount, kMaxLineEntries);
  EXPECT_EQ(t.lineStart[kMaxLineEntries + 1], -7);
  EXPECT_EQ(f.context()->textLines[0]->wordCount, 1);
}

TEST(FindLabelSplitPoints, ColonsAndTelFaxValues) {
  LatinCells f;
  f.Word(u"Tel: 12345678 Fax 87654321", 10);
  int points[kMaxLabelSplitPoints] = {};
  int count = 0;
  FindLabelSplitPoints(f.context(), 0, points, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(points[0], 3);   // the colon
  EXPECT_EQ(points[1], 15);  // the value after Fax
}

}  // namespace
}  // namespace engine
