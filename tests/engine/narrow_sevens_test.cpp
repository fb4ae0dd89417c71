#include "engine/fields/second_pass/narrow_sevens.h"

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

// A line of glyphs 20 rows high (rows 10..29, the foot at row 10), one per
// code of text, 3 columns apart: a '7' as wide as sevenWidth (a bar over its
// top three rows, a stem of three columns down its middle to the foot, and a
// foot two rows high: none, as wide as the bar (kFullFoot) or out to the
// left of the stem only (kLeftFoot)), a solid '1' 5
// columns, a blank 10 columns of paper, anything else solid and 12 wide. The
// path is text over them.
enum Foot { kNoFoot, kFullFoot, kLeftFoot };

std::unique_ptr<LineFixture> DigitLine(const std::u16string& text, int sevenWidth, int field, Foot foot = kNoFoot) {
  LineImage img(40, static_cast<int>(text.size()) * 16 + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (char16_t c : text) {
    const int w = c == u'7' ? sevenWidth : c == u'1' ? 5 : c == u' ' ? 10 : 12;
    if (c == u'7') {
      img.Fill(x, 27, x + w - 1, 29);
      img.Fill(x + w / 2 - 1, 10, x + w / 2 + 1, 26);
      if (foot != kNoFoot) img.Fill(x, 10, foot == kFullFoot ? x + w - 1 : x + w / 2, 11);
    } else if (c != u' ') {
      img.Fill(x, 10, x + w - 1, 29);
    }
    chars.push_back({c, x, 10, w, 20, 80});
    x += w + 3;
  }
  auto f = DecodedLine(std::move(img), chars, field);
  return f;
}

TEST(ReadNarrowSevensAsOnes, ASevenFarNarrowerThanTheOtherDigitsIsAOne) {
  struct Case {
    const char* name;
    std::u16string text;
    int sevenWidth;
    int field;
    std::u16string want;
    Foot foot = kNoFoot;
  };
  const Case kCases[] = {
      {"a post code in an address", u"730-0415", 7, 11, u"130-0415"},
      {"a phone number", u"4827-5530", 7, 3, u"4821-5530"},
      {"every narrow seven", u"77070", 6, 12, u"11010"},
      {"a seven as wide as a figure stays", u"730-0415", 11, 11, u"730-0415"},
      {"at 0.7 of the figures it stays", u"730-0415", 9, 11, u"730-0415"},
      {"ones and sevens are no measure", u"7101", 6, 11, u"7101"},
      {"a seven standing alone stays", u"Unit 7 A22", 6, 11, u"Unit 7 A22"},
      {"a serif one on its foot, under 0.8 of the figures", u"(0557) 9058", 9, 5, u"(0551) 9058", kFullFoot},
      {"a seven on a foot as wide as a figure stays", u"(0557) 9058", 10, 5, u"(0557) 9058", kFullFoot},
      {"ink under its left side is no foot", u"(0557) 9058", 9, 5, u"(0557) 9058", kLeftFoot},
      {"a name is left alone", u"730-0415", 7, 0, u"730-0415"},
      {"a web address is left alone", u"730-0415", 7, 8, u"730-0415"},
  };
  for (const Case& c : kCases) {
    auto f = DigitLine(c.text, c.sevenWidth, c.field, c.foot);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadNarrowSevensAsOnes(f->ctx.get()), testsupport::DifferingUnits(c.text, c.want)) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadNarrowSevensAsOnes(nullptr), -1);
}

TEST(ReadNarrowSevensAsOnes, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadNarrowSevensAsOnes");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {6, 7}) {  // a mobile number is mended, an e-mail line left alone
    auto f = DigitLine(u"730-0415", 7, field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 6 ? u"130-0415" : u"730-0415")) << field;
  }
}

}  // namespace
}  // namespace engine
