#include "engine/fields/second_pass/latin_letter_case.h"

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

// A line of solid glyphs 10 columns wide, 3 apart, drawn as `drawn` says and
// read as `read` says (one code each). The rows count upward (row 0 is the
// line's foot): a capital, digit or b d h k l stands 20 rows high, another
// small letter 13,
// a '=' 16 (halfway); a blank is paper. Each glyph's foot stands `rise` rows
// above the one before (a slanting line). A capital T or W reaches with its
// top three rows 7 columns on, 4 of them over the next cell, kerned as
// printed ("To", "We"), clear of the small letter there.
std::unique_ptr<LineFixture> CaseLine(const std::u16string& drawn, const std::u16string& read, int rise,
                                      int field) {
  LineImage img(80, static_cast<int>(drawn.size()) * 13 + 8);
  std::vector<FirstPassChar> chars;
  int x = 0;
  int foot = 10;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const char16_t d = drawn[i];
    const bool tall =
        (d >= u'A' && d <= u'Z') || (d >= u'0' && d <= u'9') || std::u16string(u"bdhkl").find(d) != std::u16string::npos;
    const int height = tall ? 20 : d == u'=' ? 16 : 13;
    if (d != u' ') img.Fill(x, foot, x + 9, foot + height - 1);
    if (d == u'T' || d == u'W') img.Fill(x + 10, foot + 17, x + 16, foot + 19);
    chars.push_back({read[i], x, foot, 10, height, 80});
    x += 13;
    foot += rise;
  }
  return DecodedLine(std::move(img), chars, field);
}

TEST(ReadSizeCaseByNeighbours, ASizeAlikeLetterTakesTheCaseItsNeighboursHeightsShow) {
  struct Case {
    const char* name;
    std::u16string drawn;
    std::u16string read;
    int rise;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a capital's bar over the o", u"52 Tovel Lane", u"52 TOvel Lane", 0, 11, u"52 Tovel Lane"},
      {"a capital read small", u"Bay Wendal", u"Bay wendal", 0, 11, u"Bay Wendal"},
      {"a small o read as a capital", u"Bo Lane", u"BO Lane", 0, 11, u"Bo Lane"},
      {"a capital o read small", u"BO Lane", u"Bo Lane", 0, 11, u"BO Lane"},
      {"a slanting line", u"Brae Wendal", u"Brae wendal", 2, 11, u"Brae Wendal"},
      {"a slanting line, small letters", u"Bank Crossway", u"Bank CrOSSWay", 2, 13, u"Bank Crossway"},
      {"a name", u"Henry Lv", u"Henry LV", 0, 0, u"Henry Lv"},
      {"a company", u"Acme Soxon", u"Acme SOXon", 0, 10, u"Acme Soxon"},
      {"a halfway letter stays", u"Bo=n", u"BoOn", 0, 11, u"BoOn"},
      {"no small letter to compare", u"VOW 12", u"vow 12", 0, 11, u"vow 12"},
      {"a word with a capital K is the word rule's", u"Sokar", u"SOKar", 0, 11, u"SOKar"},
      {"an e-mail line is left alone", u"Tovel Lane", u"TOvel Lane", 0, 7, u"TOvel Lane"},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(c.drawn.size(), c.read.size()) << c.name;
    auto f = CaseLine(c.drawn, c.read, c.rise, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    int changed = 0;
    for (size_t i = 0; i < c.read.size(); ++i) changed += c.read[i] != c.want[i];
    EXPECT_EQ(ReadSizeCaseByNeighbours(f->ctx.get()), changed) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadSizeCaseByNeighbours(nullptr), -1);
}

TEST(ReadSizeCaseByNeighbours, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadSizeCaseByNeighbours");
  ASSERT_EQ(step.size(), 1u);
  auto f = CaseLine(u"52 Tovel Lane", u"52 TOvel Lane", 0, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"52 Tovel Lane");
}

}  // namespace
}  // namespace engine
