#include "engine/fields/second_pass/latin_stem_words.h"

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
std::unique_ptr<LineFixture> StemLine(const std::u16string& text, int field, const WordList* list) {
  LineImage img(36, static_cast<int>(text.size()) * 11 + 4);
  const auto chars = EvenChars(text, 0, 10, 10, 16);
  for (const auto& c : chars) {
    if (c.code != u' ') img.Fill(c.x, 10, c.x + 9, 25);
  }
  auto f = DecodedLine(std::move(img), chars, field);
  f->ctx->latinLexicon = list != nullptr ? &list->lexicon : nullptr;
  return f;
}

TEST(SwapStemsByWordList, AnIOrLThatMakesAListedWordReadAsTheOtherIsSoRead) {
  const WordList list({u"ALL", u"BLVD", u"FILE", u"INC", u"LANE", u"PL", u"SQ"});
  const WordList twoWays({u"AII", u"ALL"});
  struct Case {
    const char* name;
    std::u16string text;
    int field;
    const WordList* list;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a place", u"47 PI. Lane", 11, &list, u"47 Pl. Lane"},
      {"inside a word", u"8 BIvd", 11, &list, u"8 Blvd"},
      {"an l for an I", u"Acme lnc.", 10, &list, u"Acme Inc."},
      {"a word in capitals", u"BIVD 5", 11, &list, u"BLVD 5"},
      {"two stems, one swapped", u"aIl", 13, &list, u"all"},
      {"a title", u"PI Sq", 9, &list, u"Pl Sq"},
      {"a listed word stays", u"FILE", 13, &list, u"FILE"},
      {"a word no swap lists stays", u"Ilford Sq", 11, &list, u"Ilford Sq"},
      {"two swaps listed: none taken", u"aIl", 13, &twoWays, u"aIl"},
      {"three stems are not tried", u"IllI", 13, &list, u"IllI"},
      {"a name is left alone", u"PI Sq", 0, &list, u"PI Sq"},
      {"no word list", u"PI Sq", 11, nullptr, u"PI Sq"},
  };
  for (const Case& c : kCases) {
    auto f = StemLine(c.text, c.field, c.list);
    ASSERT_EQ(f->initResult, 1) << c.name;
    int changed = 0;
    for (size_t i = 0; i < c.text.size(); ++i) changed += c.text[i] != c.want[i];
    EXPECT_EQ(SwapStemsByWordList(f->ctx.get()), changed) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(SwapStemsByWordList(nullptr), -1);
}

TEST(SwapStemsByWordList, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("SwapStemsByWordList");
  ASSERT_EQ(step.size(), 1u);
  const WordList list({u"PL", u"LANE"});
  auto f = StemLine(u"47 PI. Lane", 11, &list);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"47 Pl. Lane");
}

}  // namespace
}  // namespace engine
