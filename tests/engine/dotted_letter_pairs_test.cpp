#include "engine/fields/second_pass/dotted_letter_pairs.h"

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

// "me?dian" in solid glyphs standing on row 10 (16 rows high), the '?' cell
// read as n: a body ten rows high, with or without a dot three columns wide
// over its right half (rows 22..24).
std::unique_ptr<testsupport::LineFixture> DottedLine(bool dot, int field) {
  auto f = testsupport::MarkLineWith(u"me.dian", field, [dot](LineImage& img, int x) {
    img.Fill(x, 10, x + 9, 19);
    if (dot) img.Fill(x + 6, 22, x + 8, 24);
  });
  for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
    if (f->ctx->path.items[i].code == '.') f->ctx->path.items[i].code = 'n';
  }
  return f;
}

TEST(ReadDottedNAsRi, AnNWithADotOverItsRightStemIsRAndI) {
  const struct {
    const char* name;
    bool dot;
    int field;
    std::u16string want;
  } kCases[] = {
      {"an e-mail host", true, 7, u"meridian"},
      {"a web host", true, 8, u"meridian"},
      {"an n without a dot stays", false, 7, u"mendian"},
      {"an address line is left", true, 11, u"mendian"},
  };
  for (const auto& c : kCases) {
    auto f = DottedLine(c.dot, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadDottedNAsRi(f->ctx.get()), c.want == u"meridian" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadDottedNAsRi(nullptr), -1);
}

TEST(ReadDottedNAsRi, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadDottedNAsRi");
  ASSERT_EQ(step.size(), 1u);
  auto f = DottedLine(true, 7);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"meridian");
}

// "op.x" in solid glyphs standing on row 10, the '.' cell read as code: a
// stem four columns wide and ten rows high with a dot over it (rows 22..24),
// or a stem as tall as the letters with no dot, or a body as wide as the cell
// and seven rows high under a dot, or a stem with a speck beside its top, or
// a stem under a hook that runs in from the glyph before (an f's before t).
enum class Stem { kDotted, kTall, kWide, kSpeckAside, kHookBefore };

std::unique_ptr<testsupport::LineFixture> StemLine(Stem stem, char16_t code, int field) {
  auto f = testsupport::MarkLineWith(u"op.x", field, [stem](LineImage& img, int x) {
    switch (stem) {
      case Stem::kDotted: img.Fill(x + 3, 10, x + 6, 19); img.Fill(x + 3, 22, x + 6, 24); break;
      case Stem::kTall: img.Fill(x + 3, 10, x + 6, 25); break;
      case Stem::kWide: img.Fill(x, 10, x + 9, 16); img.Fill(x + 3, 19, x + 6, 21); break;
      case Stem::kSpeckAside: img.Fill(x, 10, x + 2, 19); img.Fill(x + 7, 22, x + 9, 24); break;
      case Stem::kHookBefore: img.Fill(x + 1, 10, x + 4, 19); img.Fill(x - 3, 22, x + 3, 24); break;
    }
  });
  for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
    if (f->ctx->path.items[i].code == '.') f->ctx->path.items[i].code = code;
  }
  return f;
}

TEST(ReadDottedStemsAsI, AStemLetterWithADotOverItIsI) {
  const struct {
    const char* name;
    Stem stem;
    char16_t code;
    int field;
    std::u16string want;
  } kCases[] = {
      {"an l in an e-mail host", Stem::kDotted, u'l', 7, u"opix"},
      {"an f in a web host", Stem::kDotted, u'f', 8, u"opix"},
      {"a t in a company word", Stem::kDotted, u't', 10, u"opix"},
      {"an I in an address word", Stem::kDotted, u'I', 11, u"opix"},
      {"a tall l without a dot stays", Stem::kTall, u'l', 7, u"oplx"},
      {"a wide body under a mark is no stem", Stem::kWide, u't', 7, u"optx"},
      {"a speck beside the stem is no dot", Stem::kSpeckAside, u'l', 7, u"oplx"},
      {"a hook running in from the cell before is no dot", Stem::kHookBefore, u't', 7, u"optx"},
      {"a letter no stem is read as stays", Stem::kDotted, u'j', 7, u"opjx"},
  };
  for (const auto& c : kCases) {
    auto f = StemLine(c.stem, c.code, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadDottedStemsAsI(f->ctx.get()), c.want == u"opix" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadDottedStemsAsI(nullptr), -1);
}

TEST(ReadDottedStemsAsI, RunsFromTheLatinLineRepairTableForLatinTextLines) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadDottedStemsAsI");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {7, 0}) {  // an e-mail line is mended, a name line left alone
    auto f = StemLine(Stem::kDotted, u'l', field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 7 ? u"opix" : u"oplx")) << field;
  }
}

// "logis.cs" in solid glyphs standing on row 10, the '.' cell read as b:
// a t (stem to row 22, crossbar at rows 18..19) whose crossbar and foot run
// into an i's stem, with or without the i's dot over the cell's right half
// (rows 22..24); or a b's stem rising to row 25 beside a solid bowl.
std::unique_ptr<testsupport::LineFixture> JoinedTiLine(bool dot, bool realB, int field) {
  auto f = testsupport::MarkLineWith(u"logis.cs", field, [dot, realB](LineImage& img, int x) {
    if (realB) {
      img.Fill(x + 1, 10, x + 3, 25);
      img.Fill(x + 1, 10, x + 9, 19);
      return;
    }
    img.Fill(x + 1, 10, x + 3, 22);
    img.Fill(x, 18, x + 9, 19);
    img.Fill(x + 6, 10, x + 8, 19);
    img.Fill(x + 1, 10, x + 8, 11);
    if (dot) img.Fill(x + 6, 22, x + 8, 24);
  });
  for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
    if (f->ctx->path.items[i].code == '.') f->ctx->path.items[i].code = 'b';
  }
  return f;
}

TEST(ReadDottedBAsTi, ABWithADotOverItsRightHalfIsTAndI) {
  const struct {
    const char* name;
    bool dot, realB;
    int field;
    std::u16string want;
  } kCases[] = {
      {"a web host", true, false, 8, u"logistics"},
      {"a line not yet typed", true, false, 13, u"logistics"},
      {"no dot: the b stays", false, false, 8, u"logisbcs"},
      {"a true b stays", false, true, 8, u"logisbcs"},
  };
  for (const auto& c : kCases) {
    auto f = JoinedTiLine(c.dot, c.realB, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadDottedBAsTi(f->ctx.get()), c.want == u"logistics" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadDottedBAsTi(nullptr), -1);
}

TEST(ReadDottedBAsTi, RunsFromTheLatinLineRepairTableForLatinTextLines) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadDottedBAsTi");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {8, 0}) {  // a web line is mended, a name line left alone
    auto f = JoinedTiLine(true, false, field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 8 ? u"logistics" : u"logisbcs")) << field;
  }
}

}  // namespace
}  // namespace engine
