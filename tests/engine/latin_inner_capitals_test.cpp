#include "engine/fields/second_pass/latin_inner_capitals.h"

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
using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;
using testsupport::WordList;

// A decoded line of text (every code a solid glyph 10 columns wide) whose
// context reads the given word list.
std::unique_ptr<LineFixture> CapitalsLine(const std::u16string& text, int field, const WordList* list) {
  LineImage img(36, static_cast<int>(text.size()) * 11 + 4);
  const auto chars = EvenChars(text, 0, 10, 10, 16);
  for (const auto& c : chars) {
    // Every glyph fills the same rows, 10 to 25, so its height says nothing about its case.
    if (c.code != u' ') img.Fill(c.x, 10, c.x + 9, 25);
  }
  auto f = DecodedLine(std::move(img), chars, field);
  // The context keeps only a pointer into the list, so the caller's WordList must outlive the
  // returned fixture.
  f->ctx->latinLexicon = list != nullptr ? &list->lexicon : nullptr;
  return f;
}

TEST(ReadInnerCapitalsSmall, AnIOrKInsideTheSmallLettersOfAListedWordIsSmall) {
  // GMBH, KITE, OAK and PARK are listed so that the rows expected to stay do so despite a listed
  // word; MCKAY is left out on purpose.
  const WordList list({u"BRIGHT", u"CORPORATION", u"GMBH", u"KITE", u"OAK", u"PARK", u"TRADING"});
  struct Case {
    const char* name;
    std::u16string text;
    int field;
    const WordList* list;
    std::u16string want;
  };
  const Case kCases[] = {
      {"an i read as I", u"BrIght Trading", 10, &list, u"Bright Trading"},
      {"two in a line", u"Kite CorporatIon, OaK Park", 13, &list, u"Kite Corporation, Oak Park"},
      {"a k read as K at the end", u"OaK Trading", 10, &list, u"Oak Trading"},
      {"an address", u"3 ParK Lane", 11, &list, u"3 Park Lane"},
      {"a title", u"TradIng", 9, &list, u"Trading"},
      {"the word's first capital stays", u"Kite Park", 10, &list, u"Kite Park"},
      {"a word in capitals stays", u"OAK PARK", 10, &list, u"OAK PARK"},
      {"a mixed word stays", u"Kite GmbH", 10, &list, u"Kite GmbH"},
      {"a word the list lacks stays", u"McKay Park", 10, &list, u"McKay Park"},
      {"a name is left alone", u"OaK", 0, &list, u"OaK"},
      {"no word list", u"OaK Park", 10, nullptr, u"OaK Park"},
  };
  for (const Case& c : kCases) {
    auto f = CapitalsLine(c.text, c.field, c.list);
    ASSERT_EQ(f->initResult, 1) << c.name;
    int changed = 0;
    // The repair returns the number of letters changed: "CorporatIon, OaK" differs from its wanted
    // text in two places, so 2. Text and want must have equal lengths.
    for (size_t i = 0; i < c.text.size(); ++i) changed += c.text[i] != c.want[i];
    EXPECT_EQ(ReadInnerCapitalsSmall(f->ctx.get()), changed) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadInnerCapitalsSmall(nullptr), -1);
}

TEST(ReadInnerCapitalsSmall, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadInnerCapitalsSmall");
  // With a single step selected, the change below can come from no other repair.
  ASSERT_EQ(step.size(), 1u);
  const WordList list({u"BRIGHT", u"TRADING"});
  auto f = CapitalsLine(u"BrIght Trading", 10, &list);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Bright Trading");
}

}  // namespace
}  // namespace engine
