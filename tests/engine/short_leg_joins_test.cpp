#include "engine/fields/second_pass/short_leg_joins.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/mark_line_fixture.h"

namespace engine {
namespace {

using testsupport::LineImage;
using testsupport::PathText;

// "sarle" of short letters ten rows high standing on row 10, its r and l
// cells laid edge to edge: the r's ink runs on to the l's first column, or
// stops short of it; the l as short as the rest, or rising to row 25.
std::unique_ptr<testsupport::LineFixture> LegLine(bool touching, bool tallL, char16_t arch, int field) {
  int drawn = 0;
  auto f = testsupport::MarkLineWith(u".....", field, [touching, tallL, &drawn](LineImage& img, int x) {
    const int cell = drawn++;
    if (cell == 2) {
      img.Fill(x, 10, x + (touching ? 12 : 9), 19);
    } else if (cell == 3) {
      img.Fill(x, 10, x + 9, tallL ? 25 : 19);
    } else {
      img.Fill(x, 10, x + 9, 19);
    }
  });
  const std::u16string word = u"sa le";
  auto& path = f->ctx->path;
  for (uint64_t i = 0; i < path.count && i < word.size(); ++i) path.items[i].code = word[i];
  path.items[2].code = arch;
  path.items[2].endColumn = path.items[3].startColumn - 1;
  return f;
}

// A measure that fits every glyph to m best.
int MeasureAllAsM(CharClassifier*, uint8_t*, int, int, const uint16_t* codes, int count, int32_t* distances) {
  for (int k = 0; k < count; ++k) distances[k] = codes[k] == u'm' ? 100 : 500;
  return count;
}

TEST(JoinShortStemsToArch, AShortLRunOnFromAnROrNIsTheArchsLastLeg) {
  const struct {
    const char* name;
    bool touching, tallL;
    char16_t arch;
    int field;
    std::u16string want;
  } kCases[] = {
      {"r and a short l in an e-mail user", true, false, u'r', 7, u"same"},
      {"n and a short l in a company word", true, false, u'n', 10, u"same"},
      {"a tall l stays", true, true, u'r', 7, u"sarle"},
      {"a short l standing apart stays", false, false, u'r', 7, u"sarle"},
      {"only r and n take a leg", true, false, u'a', 7, u"saale"},
  };
  for (const auto& c : kCases) {
    auto f = LegLine(c.touching, c.tallL, c.arch, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(JoinShortStemsToArch(f->ctx.get(), MeasureAllAsM), c.want == u"same" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(JoinShortStemsToArch(nullptr), -1);
}

TEST(JoinShortStemsToArch, RunsFromTheLatinLineRepairTableForLatinTextLines) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("JoinShortStemsToArch");
  ASSERT_EQ(step.size(), 1u);
  auto f = LegLine(true, false, u'r', 0);  // a name line is left alone
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"sarle");
}

}  // namespace
}  // namespace engine
