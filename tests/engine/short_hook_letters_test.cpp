#include "engine/fields/second_pass/short_hook_letters.h"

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

// How the third cell of a four-letter word is drawn beside three small
// letters ten rows high standing on row 10: as tall (rising to row 25), as
// short as they are, or short but lifted off their foot.
enum class Third { kTall, kShort, kLifted };

std::unique_ptr<testsupport::LineFixture> WordLine(const std::u16string& word, Third third, int field) {
  int drawn = 0;
  auto f = testsupport::MarkLineWith(u"....", field, [third, &drawn](LineImage& img, int x) {
    if (drawn++ != 2) {
      img.Fill(x, 10, x + 9, 19);
    } else if (third == Third::kTall) {
      img.Fill(x, 10, x + 9, 25);
    } else {
      const int foot = third == Third::kLifted ? 14 : 10;
      img.Fill(x, foot, x + 9, foot + 9);
    }
  });
  for (uint64_t i = 0; i < f->ctx->path.count && i < word.size(); ++i) f->ctx->path.items[i].code = word[i];
  return f;
}

TEST(ReadShortHooksAsR, AnFNoTallerThanTheSmallLettersIsR) {
  const struct {
    const char* name;
    std::u16string word;
    Third third;
    int field;
    std::u16string want;
  } kCases[] = {
      {"a short f in an e-mail host", u"sofa", Third::kShort, 7, u"sora"},
      {"a short f in an address word", u"nafe", Third::kShort, 11, u"nare"},
      {"a tall f stays", u"sofa", Third::kTall, 7, u"sofa"},
      {"a lifted f stays", u"sofa", Third::kLifted, 7, u"sofa"},
      {"a short t is left", u"sota", Third::kShort, 7, u"sota"},
      {"two small letters give no measure", u"sIfa", Third::kShort, 7, u"sIfa"},
  };
  for (const auto& c : kCases) {
    auto f = WordLine(c.word, c.third, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadShortHooksAsR(f->ctx.get()), c.want == c.word ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadShortHooksAsR(nullptr), -1);
}

TEST(ReadShortHooksAsR, RunsFromTheLatinLineRepairTableForLatinTextLines) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadShortHooksAsR");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {7, 0}) {  // an e-mail line is mended, a name line left alone
    auto f = WordLine(u"sofa", Third::kShort, field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 7 ? u"sora" : u"sofa")) << field;
  }
}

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
