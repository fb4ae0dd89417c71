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

// A line of solid glyphs 10 columns wide, 3 apart, one per code of text. The
// line's rows count upward as the page's do (row 0 is its foot): letters and
// brackets stand on row 10 and rise to row 25; a ')' whose tail the case
// asks for reaches down to row 4.
std::unique_ptr<LineFixture> BracketLine(const std::u16string& text, bool tail, int field) {
  LineImage img(36, static_cast<int>(text.size()) * 13 + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (char16_t c : text) {
    const int foot = c == u')' && tail ? 4 : 10;
    if (c != u' ') img.Fill(x, foot, x + 9, 25);
    chars.push_back({c, x, foot, 10, 26 - foot, 80});
    x += 13;
  }
  auto f = DecodedLine(std::move(img), chars, field);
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
    EXPECT_EQ(ReadBracketsInWordsAsJ(f->ctx.get()), c.want == c.text ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadBracketsInWordsAsJ(nullptr), -1);
}

TEST(ReadBracketsInWordsAsJ, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadBracketsInWordsAsJ");
  ASSERT_EQ(step.size(), 1u);
  auto f = BracketLine(u"Ban)ora", true, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Banjora");
}

}  // namespace
}  // namespace engine
