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
  // Each character takes 11 columns, with 4 to spare: the five of "PI Sq" need 59.
  LineImage img(36, static_cast<int>(text.size()) * 11 + 4);
  const auto chars = EvenChars(text, 0, 10, 10, 16);
  for (const auto& c : chars) {
    // Rows 10 to 25 fit the 10 and 16 passed to EvenChars, and spaces get no ink. The drawing must
    // be finished before DecodedLine takes the image over.
    if (c.code != u' ') img.Fill(c.x, 10, c.x + 9, 25);
  }
  auto f = DecodedLine(std::move(img), chars, field);
  // The context only points into the list, so the WordList must outlive the returned fixture.
  f->ctx->latinLexicon = list != nullptr ? &list->lexicon : nullptr;
  return f;
}

// A line's text, its field code and word list, and the text the repair
// should leave.
struct Case {
  const char* name;
  std::u16string text;
  int field;
  const WordList* list;
  // Must be as long as text: letters are replaced one for one, and ExpectRepair compares the two
  // by index.
  std::u16string want;
};

// Runs repair on c's line: the letters it reports changed and the path left.
void ExpectRepair(int (*repair)(LineContext*), const Case& c) {
  auto f = StemLine(c.text, c.field, c.list);
  // A failed assertion returns from this helper only, so the caller's loop still goes on to the
  // next case.
  ASSERT_EQ(f->initResult, 1) << c.name;
  int changed = 0;
  // The expected return value is derived from the texts: "Kite CorporatIon, OaK Park" differs from
  // its wanted text in two places, so 2; a line to be left alone expects 0.
  for (size_t i = 0; i < c.text.size(); ++i) changed += c.text[i] != c.want[i];
  EXPECT_EQ(repair(f->ctx.get()), changed) << c.name;
  EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
}

TEST(SwapStemsByWordList, AnIOrLThatMakesAListedWordReadAsTheOtherIsSoRead) {
  const WordList list({u"ALL", u"BLVD", u"FILE", u"INC", u"LANE", u"PL", u"SQ"});
  const WordList twoWays({u"AII", u"ALL"});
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
  for (const Case& c : kCases) ExpectRepair(SwapStemsByWordList, c);
  // A null context gives -1, distinct from the 0 of a line with nothing to change.
  EXPECT_EQ(SwapStemsByWordList(nullptr), -1);
}

TEST(SwapStemsByWordList, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("SwapStemsByWordList");
  // An empty span would run no repair at all; with exactly one entry, the changed text can only
  // come from this step.
  ASSERT_EQ(step.size(), 1u);
  const WordList list({u"PL", u"LANE"});
  auto f = StemLine(u"47 PI. Lane", 11, &list);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"47 Pl. Lane");
}

TEST(ReadInnerCapitalsSmall, AnIOrKInsideTheSmallLettersOfAListedWordIsSmall) {
  const WordList list({u"BRIGHT", u"CORPORATION", u"GMBH", u"KITE", u"OAK", u"PARK", u"TRADING"});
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
  for (const Case& c : kCases) ExpectRepair(ReadInnerCapitalsSmall, c);
  EXPECT_EQ(ReadInnerCapitalsSmall(nullptr), -1);
}

TEST(ReadInnerCapitalsSmall, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadInnerCapitalsSmall");
  ASSERT_EQ(step.size(), 1u);
  const WordList list({u"BRIGHT", u"TRADING"});
  auto f = StemLine(u"BrIght Trading", 10, &list);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Bright Trading");
}

}  // namespace
}  // namespace engine
