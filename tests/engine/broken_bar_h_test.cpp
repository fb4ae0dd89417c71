#include "engine/fields/second_pass/broken_bar_h.h"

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

// Two drawn serif stems on a line 40 rows high, read as the two codes of
// reading (a blank between them when it holds three): the left stem in
// columns 10..13, rows 8..31, the right one gap columns to its right, from
// row rightTop to 31; serifs a column wide each side over their first and
// last two rows. A stub of bar of stubLeft columns leaves the left stem
// rightward, one of stubRight columns the right stem leftward, both over
// rows stubRow and stubRow + 1; an arm of topArm columns leaves the left
// stem rightward over rows 8..10 (an F's).
struct TwoStems {
  std::u16string reading;
  int gap;
  int stubLeft;
  int stubRight;
  int stubRow;
  int topArm;
  int rightTop;
};

std::unique_ptr<LineFixture> StemLine(const TwoStems& s, int field) {
  LineImage img(40, 60);
  const int l = 10, r = 14 + s.gap;
  img.Fill(l, 8, l + 3, 31);
  img.Fill(l - 1, 8, l + 4, 9);
  img.Fill(l - 1, 30, l + 4, 31);
  img.Fill(r, s.rightTop, r + 3, 31);
  img.Fill(r - 1, s.rightTop, r + 4, s.rightTop + 1);
  img.Fill(r - 1, 30, r + 4, 31);
  if (s.stubLeft > 0) img.Fill(l + 4, s.stubRow, l + 3 + s.stubLeft, s.stubRow + 1);
  if (s.stubRight > 0) img.Fill(r - s.stubRight, s.stubRow, r - 1, s.stubRow + 1);
  if (s.topArm > 0) img.Fill(l + 4, 8, l + 3 + s.topArm, 10);
  const int firstEnd = l + 4 + std::max(s.stubLeft, s.topArm);
  const int secondStart = r - 1 - s.stubRight;
  std::vector<FirstPassChar> chars;
  chars.push_back({s.reading[0], l - 1, 8, firstEnd - (l - 1) + 1, 24, 80});
  if (s.reading.size() == 3) chars.push_back({u' ', firstEnd + 1, 8, secondStart - firstEnd - 1, 24, 80});
  chars.push_back({s.reading.back(), secondStart, s.rightTop, r + 4 - secondStart + 1, 32 - s.rightTop, 80});
  return DecodedLine(std::move(img), chars, field);
}

TEST(ReadBrokenBarsAsH, TwoStemsWithAStubOfBarBetweenThemAreAnH) {
  struct Case {
    const char* name;
    TwoStems stems;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"the bar broke by the right stem", {u"FI", 12, 4, 0, 19, 0, 8}, 13, u"H"},
      {"the bar broke by the left stem, a blank read", {u"I f", 14, 0, 4, 19, 0, 8}, 11, u"H"},
      {"the bar broke in its middle", {u"Il", 12, 3, 3, 19, 0, 8}, 10, u"H"},
      {"in a title", {u"FI", 10, 3, 0, 18, 0, 8}, 9, u"H"},
      {"an F's top arm crosses the counter: F and I", {u"FI", 12, 6, 0, 19, 9, 8}, 13, u"FI"},
      {"an F's arm as long as its middle one, then a letter", {u"F E", 16, 5, 0, 19, 5, 8}, 13, u"F E"},
      {"no stub: the ink shows no bar", {u"Il", 12, 0, 0, 19, 0, 8}, 13, u"Il"},
      {"stems set close: l and f", {u"lf", 6, 0, 3, 19, 0, 8}, 13, u"lf"},
      {"a bar a third down: an f's", {u"lf", 12, 0, 4, 14, 0, 8}, 13, u"lf"},
      {"stems of two heights", {u"It", 12, 0, 4, 19, 0, 15}, 13, u"It"},
      {"stems too far apart", {u"I f", 24, 0, 4, 19, 0, 8}, 13, u"I f"},
      {"an e-mail line is left alone", {u"FI", 12, 4, 0, 19, 0, 8}, 7, u"FI"},
  };
  for (const Case& c : kCases) {
    auto f = StemLine(c.stems, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadBrokenBarsAsH(f->ctx.get()), c.want == u"H" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadBrokenBarsAsH(nullptr), -1);
}

TEST(ReadBrokenBarsAsH, TheHSpansBothHalves) {
  auto f = StemLine({u"I f", 14, 0, 4, 19, 0, 8}, 13);
  ASSERT_EQ(f->initResult, 1);
  const int last = f->ctx->path.items[2].endColumn;
  ASSERT_EQ(ReadBrokenBarsAsH(f->ctx.get()), 1);
  ASSERT_EQ(f->ctx->path.count, 1u);
  EXPECT_EQ(f->ctx->path.items[0].startColumn, 9);
  EXPECT_EQ(f->ctx->path.items[0].endColumn, last);
}

TEST(ReadBrokenBarsAsH, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadBrokenBarsAsH");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {11, 8}) {  // an address is mended, a web address left alone
    auto f = StemLine({u"FI", 12, 4, 0, 19, 0, 8}, field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 11 ? u"H" : u"FI")) << field;
  }
}

}  // namespace
}  // namespace engine
