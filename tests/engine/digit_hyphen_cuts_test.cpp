#include "engine/fields/second_pass/digit_hyphen_cuts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

// Ink of a case in upward rows (the line is stored upside down: upward row u
// is image row 39 - u), columns left .. right.
struct Ink {
  int left, low, right, high;
};

// A 40-row number line whose digits stand 24 rows high, from upward 2 (their
// top, the bottom line) to upward 26 (their foot, the mean line); a digit at
// columns 4..17 leads, then the case's ink. A hyphen lies at upward 13..17.
struct HyphenCase {
  const char* name;
  int field;
  std::vector<Ink> ink;
  bool cut;  // fixed cuts at 19 and 31 around the stroke at 20..31, none inside
};

std::unique_ptr<LineFixture> NumberLine(const HyphenCase& c) {
  LineImage img(40, 80);
  img.Fill(4, 39 - 26, 17, 39 - 2);
  for (const Ink& k : c.ink) img.Fill(k.left, 39 - k.high, k.right, 39 - k.low);
  auto f = std::make_unique<LineFixture>(std::move(img), EvenChars(u"12", 0, 30, 0, 40), c.field, 0, 30);
  LineContext* ctx = f->ctx.get();
  ctx->bottomLine = 2.0f;
  ctx->baseLine = 14.0f;
  ctx->meanLine = 26.0f;
  ctx->lineSlope = 0.0f;
  ctx->charHeight = 24;
  ctx->textStart = 0;
  ctx->cutFlags.assign(ctx->cutFlags.size(), kNoCut);
  ComputeColumnInk(ctx);
  return f;
}

TEST(AddDigitHyphenCuts, AHyphenJoinedToTheDigitAfterItGetsACellOfItsOwn) {
  const Ink kDigit{32, 2, 45, 26};
  const HyphenCase kCases[] = {
      {"a hyphen joined to the digit after it", kHintMobile, {{20, 13, 31, 17}, kDigit}, true},
      {"so in a fax number", kHintFax, {{20, 13, 31, 17}, kDigit}, true},
      {"a hyphen standing apart is left to the blanks", kHintMobile, {{20, 13, 29, 17}, kDigit}, false},
      {"too short: the end of a 4 bar", kHintMobile, {{26, 13, 31, 17}, kDigit}, false},
      {"a stroke at the digits' top is none", kHintMobile, {{20, 3, 31, 6}, kDigit}, false},
      {"a stroke as thick as a digit is none", kHintMobile, {{20, 8, 31, 20}, kDigit}, false},
      {"a bar crossing a stem: a 4", kHintMobile, {{20, 13, 31, 17}, {32, 2, 35, 26}, {36, 13, 45, 17}}, false},
      {"only a stem left after it: the tip of a 4 bar", kHintMobile, {{20, 13, 31, 17}, {32, 2, 39, 26}}, false},
      {"a company line has no digit hyphens", kHintCompany, {{20, 13, 31, 17}, kDigit}, false},
  };
  for (const HyphenCase& c : kCases) {
    const auto f = NumberLine(c);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    EXPECT_EQ(AddDigitHyphenCuts(ctx), c.cut ? 1 : 0) << c.name;
    if (!c.cut) continue;
    EXPECT_EQ(CutFlagAt(ctx, 19), kFixedCut) << c.name;
    EXPECT_EQ(CutFlagAt(ctx, 31), kFixedCut) << c.name;
    for (int k = 20; k < 31; ++k) EXPECT_EQ(CutFlagAt(ctx, k), kNoCut) << c.name << " column " << k;
  }
}

TEST(AddDigitHyphenCuts, NullContext) { EXPECT_EQ(AddDigitHyphenCuts(nullptr), -1); }

}  // namespace
}  // namespace engine
