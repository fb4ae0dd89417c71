/*
 * Checks two repairs of a closing bracket misread on a Latin line: one turns it into a j inside a
 * word, the other into a 1 where it stands alone. BracketLine draws the glyphs, gives the decoder
 * matching first-pass characters and returns the decoded line; the repair then edits the decoded
 * path, whose text is compared. What decides is the bracket's foot against the line, its
 * neighbours, an opening bracket earlier on, and the field code. Each repair is also run through
 * its entry in the Latin repair table.
 */
#include "engine/fields/second_pass/bracket_j.h"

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

// A line of solid glyphs 10 columns wide, 3 apart, one per code of text; a
// blank is paper. The line's rows count upward as the page's do (row 0 is
// its foot): letters, digits and brackets stand on row 10 and rise to row
// 25, a '.' is a dot 4 x 4 on row 10, a g reaches down to row 4, and a ')'
// whose tail the case asks for reaches down to row 4 too.
std::unique_ptr<LineFixture> BracketLine(const std::u16string& text, bool tail, int field) {
  // One column step is 13, the 10 of the glyph and the 3 of the gap, so the seven codes of
  // \"Ban)ora\" need 95 columns with the margin of 4.
  LineImage img(36, static_cast<int>(text.size()) * 13 + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (char16_t c : text) {
    // The conditional binds last, so either test alone, a bracket with a tail or a g, puts the
    // foot on row 4.
    const int foot = (c == u')' && tail) || c == u'g' ? 4 : 10;
    if (c == u'.') {
      img.Fill(x, 10, x + 3, 13);
    } else if (c != u' ') {
      img.Fill(x, foot, x + 9, 25);
    }
    // The height runs from the foot up to row 25: 16 rows on the line, 22 with a tail. A blank and
    // a '.' get a full-sized record as well, although the dot's ink is just 4 x 4.
    chars.push_back({c, x, foot, 10, 26 - foot, 80});
    x += 13;
  }
  auto f = DecodedLine(std::move(img), chars, field);
  // This is the height of a glyph standing on the line, rows 10..25; a tail adds 6 rows below it.
  f->ctx->charHeight = 16;
  return f;
}

TEST(ReadBracketsInWordsAsJ, AClosingBracketInsideAWordWithATailIsJ) {
  struct Case {
    const char* name;
    std::u16string text;
    bool tail;
    int field;
    std::u16string want;
  };
  // The j needs a lower-case letter before the bracket and a tail below the line: \"AB)C\" fails
  // the first, \"Ru)zhong\" the second. Fields 10, 11 and 13 are mended, 0 and 7 are left.
  const Case kCases[] = {
      {"inside a place name", u"Ban)ora", true, 11, u"Banjora"},
      {"before a capital", u"Yama)Co", true, 10, u"YamajCo"},
      {"a note too", u"Ha)ime Bldg", true, 13, u"Hajime Bldg"},
      {"no tail: a dotless i, left", u"Ru)zhong", false, 13, u"Ru)zhong"},
      {"a bracket opened before", u"(Ban)ora", true, 11, u"(Ban)ora"},
      {"after a capital", u"AB)C", true, 11, u"AB)C"},
      {"after a word", u"Acme) Ltd", true, 10, u"Acme) Ltd"},
      {"a name is left", u"Ban)ora", true, 0, u"Ban)ora"},
      {"an e-mail address is left", u"ban)ora", true, 7, u"ban)ora"},
  };
  for (const Case& c : kCases) {
    auto f = BracketLine(c.text, c.tail, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    // The return value is the number of repairs, and a line to be mended holds one such bracket;
    // equal text and want mean that the line must stay untouched.
    EXPECT_EQ(ReadBracketsInWordsAsJ(f->ctx.get()), c.want == c.text ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadBracketsInWordsAsJ(nullptr), -1);
}

TEST(ReadBracketsInWordsAsJ, RunsFromTheLatinLineRepairTable) {
  // Running the table entry alone shows that the repair is registered under this name and that its
  // entry admits field 11.
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadBracketsInWordsAsJ");
  ASSERT_EQ(step.size(), 1u);
  auto f = BracketLine(u"Ban)ora", true, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Banjora");
}

TEST(ReadLoneBracketsAsOnes, AClosingBracketStandingAloneOnTheLineIsAOne) {
  struct Case {
    const char* name;
    std::u16string text;
    bool tail;
    int field;
    std::u16string want;
  };
  // Here the bracket must share the foot of the character before it, row 10. A tail puts it on row
  // 4, and after the g of \"Rdg\" the foot to compare with is itself on row 4. Field 10, which the
  // j repair accepts, is left alone.
  const Case kCases[] = {
      {"a district number", u"Blk ). Lane", false, 11, u"Blk 1. Lane"},
      {"at the line's end", u"Pier )", false, 13, u"Pier 1"},
      {"before a comma", u"Zone ), Sq", false, 11, u"Zone 1, Sq"},
      {"after a digit", u"42 )", false, 11, u"42 1"},
      {"a bracket reaching below the line stays", u"Blk ). Lane", true, 11, u"Blk ). Lane"},
      {"a bracket opened before stays", u"(Blk ). Lane", false, 11, u"(Blk ). Lane"},
      {"inside a word stays", u"Bl)k Lane", false, 11, u"Bl)k Lane"},
      {"before a letter stays", u"Blk )A", false, 11, u"Blk )A"},
      {"after a descender no foot", u"Rdg ). Lane", false, 11, u"Rdg ). Lane"},
      {"after a mark", u"Blk. )", false, 11, u"Blk. )"},
      {"a company is left", u"Blk ). Lane", false, 10, u"Blk ). Lane"},
      {"a telephone is left", u"Blk ). Lane", false, 3, u"Blk ). Lane"},
  };
  for (const Case& c : kCases) {
    auto f = BracketLine(c.text, c.tail, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadLoneBracketsAsOnes(f->ctx.get()), c.want == c.text ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadLoneBracketsAsOnes(nullptr), -1);
}

TEST(ReadLoneBracketsAsOnes, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadLoneBracketsAsOnes");
  ASSERT_EQ(step.size(), 1u);
  auto f = BracketLine(u"Blk ). Lane", false, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Blk 1. Lane");
}

}  // namespace
}  // namespace engine
