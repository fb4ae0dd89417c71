/*
 * Checks the repair that re-reads a 1 as wide as its neighbouring figures, first by direct call
 * and then through the Latin line repair table. Both tests draw the same five-figure line and
 * script the classifier's answers, so the result hangs on the width of the 1, the field hint and
 * the score offered. The repair edits the line's context in place, and the tests read the text
 * back from there.
 */
#include "engine/fields/second_pass/figure_wide_ones.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::PathText;
using testsupport::Script;

// "7091 2" in solid glyphs 3 columns apart: the figures 12 columns wide, the
// cell read as 1 oneWidth wide. The scripted classifier reads a strip of
// oneWidth columns as given, any other as an untrusted '8'.
std::unique_ptr<testsupport::LineFixture> NumberLine(int oneWidth, int field, std::pair<char16_t, int> oneReading) {
  const std::u16string text = u"70912";
  // With oneWidth 12 the image has 76 columns and the last figure ends at column 71, leaving four
  // blank.
  LineImage img(40, 4 * 15 + oneWidth + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (char16_t c : text) {
    const int w = c == u'1' ? oneWidth : 12;
    img.Fill(x, 10, x + w - 1, 29);
    chars.push_back({c, x, 10, w, 20, 80});
    x += w + 3;
  }
  auto f = DecodedLine(std::move(img), chars, field);
  // Captured by value because the classifier is called after this function has returned.
  Script() = [oneWidth, oneReading](const uint8_t*, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
    if (width == oneWidth) return Answer({oneReading, {u'1', 680}}, codes, scores, maxCount);
    return Answer({{u'8', 900}}, codes, scores, maxCount);
  };
  return f;
}

TEST(ReadFigureWideOnesAgain, AOneAsWideAsTheFiguresTakesItsDigitReading) {
  struct Case {
    const char* name;
    int oneWidth;
    int field;
    std::pair<char16_t, int> reading;
    std::u16string want;
  };
  // Against figures of 12 columns, 10 is about 0.83 of their width and is re-read, while 8 (0.67)
  // and 15 (1.25) are not. A score of 600 is accepted and 700 refused, so lower is better. At
  // width 12 the script would answer 2 for the other figures too, so 70922 also shows that they
  // keep their reading.
  const Case kCases[] = {
      {"as wide as the figures", 12, kHintTelephone, {u'2', 600}, u"70922"},
      {"at 0.8 of them", 10, kHintMobile, {u'2', 600}, u"70922"},
      {"a 1's width stays", 8, kHintTelephone, {u'2', 600}, u"70912"},
      {"wider than the figures stays", 15, kHintTelephone, {u'2', 600}, u"70912"},
      {"an untrusted reading stays", 12, kHintTelephone, {u'2', 700}, u"70912"},
      {"read among the digits as 1 it stays", 12, kHintTelephone, {u'1', 500}, u"70912"},
      {"an address line is left alone", 12, kHintAddress, {u'2', 600}, u"70912"},
  };
  for (const Case& c : kCases) {
    auto f = NumberLine(c.oneWidth, c.field, c.reading);
    ASSERT_EQ(f->initResult, 1) << c.name;
    // The return value is 1 when the 1 was replaced and 0 when the line was left as it was.
    EXPECT_EQ(ReadFigureWideOnesAgain(f->ctx.get()), c.want == u"70922" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadFigureWideOnesAgain(nullptr), -1);
}

TEST(ReadFigureWideOnesAgain, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadFigureWideOnesAgain");
  // Exactly one table entry must match, so that the run below applies this repair alone.
  ASSERT_EQ(step.size(), 1u);
  auto f = NumberLine(12, kHintFax, {u'2', 600});
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"70922");
}

}  // namespace
}  // namespace engine
