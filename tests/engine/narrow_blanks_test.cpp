/*
 * Checks two opposite repairs on a decoded line: one drops blanks too narrow to be word spaces,
 * the other adds a blank where a wide gap was read without one. BlankLine draws the ink and the
 * first-pass cells together, so the gap in columns is exact and can be set against the letter
 * height of 20. Cases come in pairs on either side of a limit, and the field code decides which
 * limits apply. Each repair is called directly and also run through the Latin repair table, which
 * shows that its entry there works.
 */
#include "engine/fields/second_pass/narrow_blanks.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

// A line of solid glyphs 20 rows high (rows 10..29), one per code of text: a
// letter 12 columns wide, a digit as wide as widths[k] (12 when none is
// given), a ',' or '.' a 3 x 4 mark on the foot. A blank is a path cell
// gap columns wide between the inks of its neighbours; a '|' stands for no
// cell, its neighbours gap columns apart; a '!' for a '.' cell holding one
// column of ink touching the letter before; other neighbours stand 2 columns
// apart. The letter height is set to 20.
std::unique_ptr<LineFixture> BlankLine(const std::u16string& text, int gap, int field,
                                       const std::vector<int>& widths = {}) {
  // Allows gap + 14 columns a unit: a 12-column glyph, the 2 columns after it and a possible gap.
  // A 16-column digit needs 18, which still fits with the gaps of 9 and more used beside such
  // digits.
  LineImage img(40, static_cast<int>(text.size()) * (gap + 14) + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c == u'|') {
      // x already stands 2 columns past the last ink, so adding gap - 2 leaves exactly gap columns
      // free. The '|' makes no cell but still counts as a unit for widths, hence the 0 in its
      // place in {6, 16, 0, 6, 16}.
      x += gap - 2;
      continue;
    }
    if (c == u'!') {  // a '.' cell holding one column of ink touching the letter before
      // x - 2 is the first column after the previous glyph's ink, so the sliver touches it. Moving
      // x on by 1 then leaves the usual 2 free columns before the next glyph.
      img.Fill(x - 2, 10, x - 2, 29);
      chars.push_back({u'.', x - 2, 10, 1, 20, 80});
      x += 1;
      continue;
    }
    const bool mark = c == u',' || c == u'.';
    const int w = c == u' ' ? gap : mark ? 3 : k < widths.size() && widths[k] > 0 ? widths[k] : 12;
    if (mark) {
      // Only the ink is low, rows 26..29. The cell pushed below still spans the full 20 rows.
      img.Fill(x, 26, x + w - 1, 29);
    } else if (c != u' ') {
      img.Fill(x, 10, x + w - 1, 29);
    }
    chars.push_back({c, x, 10, w, 20, 80});
    // The 2 columns are left out on both sides of a blank, so its cell covers the whole space
    // between the two inks and is exactly gap wide.
    const bool blankNext = k + 1 < text.size() && text[k + 1] == u' ';
    x += w + (c == u' ' || blankNext ? 0 : 2);
  }
  auto f = DecodedLine(std::move(img), chars, field);
  f->ctx->charHeight = 20;
  return f;
}

// At letter height 20, a blank of 5 beside a comma goes and a word space of 7 stays. Between
// digits the widest digit is the measure: 9 / 16 = 0.56 goes, 11 / 16 = 0.69 stays, and two digits
// are too few to measure by. In number fields a blank of 4 goes beside a hyphen, or a '*' read for
// one, but stays between two digits. Fields 9 and 0 keep even a blank of 3.
TEST(DropNarrowBlanks, ABlankNarrowerThanAWordSpaceIsNone) {
  struct Case {
    const char* name;
    std::u16string text;
    int gap;
    int field;
    std::vector<int> widths;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a gap inside a word", u"Lumo rra", 3, 13, {}, u"Lumorra"},
      {"a comma set close", u"Lumvale, Portmoor", 5, 11, {}, u"Lumvale,Portmoor"},
      {"a company line too", u"Co., Ltd.", 4, 10, {}, u"Co.,Ltd."},
      {"a word space stays", u"Acme Trading", 7, 10, {}, u"Acme Trading"},
      {"a wide word space stays", u"Acme Trading", 12, 13, {}, u"Acme Trading"},
      {"between digits, under 0.6 of the widest", u"141 8", 9, 11, {6, 16, 6, 0, 16}, u"1418"},
      {"between digits, a number's space", u"141 8", 11, 11, {6, 16, 6, 0, 16}, u"141 8"},
      {"too few digits to measure", u"1 7", 9, 11, {6, 0, 16}, u"1 7"},
      {"a title is left to its word list", u"Man ager", 3, 9, {}, u"Man ager"},
      {"a name is left", u"Jane Sample", 3, 0, {}, u"Jane Sample"},
      {"a blank after a number's hyphen", u"4821- 0937", 4, 3, {}, u"4821-0937"},
      {"a blank before a mobile's hyphen", u"4821 -0937", 4, 6, {}, u"4821-0937"},
      {"a hyphen read as a block", u"4821* 0937", 4, 5, {}, u"4821*0937"},
      {"a wide space beside a hyphen stays", u"4821- 0937", 7, 3, {}, u"4821- 0937"},
      {"between two digits of a number it stays", u"4821 0937", 4, 3, {}, u"4821 0937"},
  };
  for (const Case& c : kCases) {
    auto f = BlankLine(c.text, c.gap, c.field, c.widths);
    ASSERT_EQ(f->initResult, 1) << c.name;
    f->ctx->charHeight = 20;
    // The return value is the number of cells taken out, checked against the loss in text length,
    // so an untouched line must give 0.
    const int removed = DropNarrowBlanks(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
    EXPECT_EQ(removed, static_cast<int>(c.text.size() - c.want.size())) << c.name;
  }
  // Null gives -1, which keeps it apart from 0 for a line with nothing to drop.
  EXPECT_EQ(DropNarrowBlanks(nullptr), -1);
}

TEST(DropNarrowBlanks, RunsFromTheLatinLineRepairTable) {
  // The size is asserted first because an empty step would run nothing, and the e-mail line would
  // then pass for the wrong reason.
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("DropNarrowBlanks");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {11, 7}) {  // an address line is mended, an e-mail line left alone
    auto f = BlankLine(u"Lumo rra", 3, field);
    ASSERT_EQ(f->initResult, 1);
    f->ctx->charHeight = 20;
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 11 ? u"Lumorra" : u"Lumo rra")) << field;
  }
}

// Between letters a gap of 9 or 10 at height 20 gets a blank and one of 6 does not. Between digits
// 9 / 16 = 0.56 is under 0.75 and stays, while 13 / 16 = 0.81 gets one. On a company line the next
// word must also open with a capital and follow a letter. A stop that is only a letter's sliver is
// taken out of the path, whether or not a blank follows.
TEST(InsertWideGapBlanks, AWordSpaceReadWithoutABlankGetsOne) {
  struct Case {
    const char* name;
    std::u16string text;
    int gap;
    int field;
    std::vector<int> widths;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a place name and its post code", u"Sampleton|123-4567", 10, 11, {}, u"Sampleton 123-4567"},
      {"a state and its zip in a note", u"NY|12345", 9, 13, {}, u"NY 12345"},
      {"after a stop", u"Rd.|Sample", 10, 11, {}, u"Rd. Sample"},
      {"a gap inside a word stays", u"Sample|ton", 6, 11, {}, u"Sampleton"},
      {"between digits, under 0.75 of the widest", u"14|18", 9, 11, {6, 16, 0, 6, 16}, u"1418"},
      {"between digits, a number's space", u"14|18", 13, 11, {6, 16, 0, 6, 16}, u"14 18"},
      {"no blank before a mark", u"Road|.", 10, 11, {}, u"Road."},
      {"a letter's sliver read as a stop", u"Vera!|Centre", 10, 11, {}, u"Vera Centre"},
      {"a sliver inside a word", u"Sam!ple", 10, 13, {}, u"Sample"},
      {"a note holding '@' is left", u"Jane|Sample@acme", 10, 13, {}, u"JaneSample@acme"},
      {"a company line: a capital after a letter", u"Acme|Trading", 10, 10, {}, u"Acme Trading"},
      {"a company line: a small letter is left", u"Acme|trading", 10, 10, {}, u"Acmetrading"},
      {"a company line: a legal form after a mark is left", u"Co.,|Ltd.", 10, 10, {}, u"Co.,Ltd."},
      {"a title is left", u"Sales|Manager", 10, 9, {}, u"SalesManager"},
  };
  for (const Case& c : kCases) {
    auto f = BlankLine(c.text, c.gap, c.field, c.widths);
    ASSERT_EQ(f->initResult, 1) << c.name;
    // Counts added blanks only: "Sam!ple" loses its '.' cell and still returns 0.
    const int added = InsertWideGapBlanks(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
    // glued is true when the wanted text holds a blank, and each such case wants exactly one.
    const bool glued = c.want.find(u' ') != std::u16string::npos;
    EXPECT_EQ(added, glued ? 1 : 0) << c.name;
    // Without a blank the find below would give npos, which is no index into the path.
    if (!glued) continue;
    // The blank spans the columns between the two inks, and the cells abut it.
    const size_t b = c.want.find(u' ');
    // The path has one item per unit of the text, so a position in the wanted text is also the
    // item's index. b - 1 and b + 1 exist because the blank always stands between two words here.
    const S_Character& left = f->ctx->path.items[b - 1];
    const S_Character& blank = f->ctx->path.items[b];
    const S_Character& right = f->ctx->path.items[b + 1];
    // Columns are inclusive at both ends, hence the + 1. In the "Vera!|Centre" case the gap is
    // counted from the sliver, so the cell of the 'a' must have grown to cover it.
    EXPECT_EQ(blank.endColumn - blank.startColumn + 1, c.gap) << c.name;
    EXPECT_EQ(left.endColumn + 1, blank.startColumn) << c.name;
    EXPECT_EQ(blank.endColumn + 1, right.startColumn) << c.name;
  }
  EXPECT_EQ(InsertWideGapBlanks(nullptr), -1);
}

// Where letters meet digits a lower limit holds: 5 of 20 is a quarter and gets a blank, 4 of 20
// does not, and between letters alone 5 is still too little. Short neighbours are left joined: one
// letter after a number (23F), an ordinal's ending (14th), one digit before a word, or one letter
// before digits. "NY" before its zip has two letters and is parted.
TEST(InsertWideGapBlanks, AWordMeetingANumberNeedsAQuarterOfTheHeight) {
  struct Case {
    const char* name;
    std::u16string text;
    int gap;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a post code and the country", u"123-4567|Sampleland", 5, 11, u"123-4567 Sampleland"},
      {"a state and its zip", u"NY|12345", 5, 11, u"NY 12345"},
      {"a place and its post code in a note", u"Sampleton|123-4567", 6, 13, u"Sampleton 123-4567"},
      {"under a quarter stays", u"123-4567|Sampleland", 4, 11, u"123-4567Sampleland"},
      {"a floor keeps its letter", u"Acme Tower 23|F", 5, 11, u"Acme Tower 23F"},
      {"an ordinal keeps its ending", u"Acme 14|th", 5, 11, u"Acme 14th"},
      {"one digit before a word", u"Block 4|Sample", 5, 11, u"Block 4Sample"},
      {"a unit letter before digits", u"Unit B|123", 5, 11, u"Unit B123"},
      {"letters only", u"Sample|ton", 5, 11, u"Sampleton"},
  };
  for (const Case& c : kCases) {
    auto f = BlankLine(c.text, c.gap, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    const int added = InsertWideGapBlanks(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
    std::u16string read = c.text;
    // Each text here holds one '|'; without it, find would give npos and erase would throw.
    read.erase(read.find(u'|'), 1);
    // Some texts already contain blanks, so the expected number is the growth over the text as
    // read, not the number of blanks in the result.
    EXPECT_EQ(added, static_cast<int>(c.want.size() - read.size())) << c.name;
  }
}

// The same line as the table's "NY|12345", now reached through the repair step alone. The step's
// size is asserted so that an empty one cannot be mistaken for a repair that declined.
TEST(InsertWideGapBlanks, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("InsertWideGapBlanks");
  ASSERT_EQ(step.size(), 1u);
  auto f = BlankLine(u"NY|12345", 9, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"NY 12345");
}

}  // namespace
}  // namespace engine
