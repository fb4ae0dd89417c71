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

}  // namespace
}  // namespace engine
