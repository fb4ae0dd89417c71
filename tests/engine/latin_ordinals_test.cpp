#include "engine/fields/second_pass/latin_ordinals.h"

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

// A line drawn as `drawn` says and read as `read` says (one code each). The
// rows count upward (row 0 is the line's foot). Drawn codes: a digit or a
// letter is a solid glyph 10 columns wide standing 20 rows high from row 10;
// '^' is a raised glyph 6 wide from row 21 to row 29 (a letter of a raised
// ending), '\'' a raised stroke 2 wide from row 22 to row 29; ' ' is a blank
// 10 columns wide and '_' a narrow blank of 3. Glyphs stand 3 columns apart.
std::unique_ptr<LineFixture> OrdinalLine(const std::u16string& drawn, const std::u16string& read, int field) {
  LineImage img(40, static_cast<int>(drawn.size()) * 13 + 8);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const char16_t d = drawn[i];
    int w = 10;
    if (d == u'^') {
      w = 6;
      img.Fill(x, 21, x + w - 1, 29);
    } else if (d == u'\'') {
      w = 2;
      img.Fill(x, 22, x + w - 1, 29);
    } else if (d == u'_') {
      w = 3;
    } else if (d != u' ') {
      img.Fill(x, 10, x + w - 1, 29);
    }
    chars.push_back({read[i], x, 10, w, 20, 80});
    x += w + 3;
  }
  auto f = DecodedLine(std::move(img), chars, field);
  f->ctx->charHeight = 20;
  return f;
}

TEST(ReadRaisedOrdinals, TheRaisedEndingAfterANumberIsWrittenAsTheNumberAsks) {
  struct Case {
    const char* name;
    std::u16string drawn, read;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"nd read as blanks", u"52_^^ Rd", u"52    Rd", 11, u"52nd Rd"},
      {"read as other marks", u"52_^^ Rd", u"52 n0 Rd", 11, u"52nd Rd"},
      {"one figure, th", u"4^^ Av", u"4n0 Av", 11, u"4th Av"},
      {"st", u"41_^^ Av", u"41    Av", 11, u"41st Av"},
      {"rd", u"3^^ Av", u"3   Av", 13, u"3rd Av"},
      {"eleven takes th", u"11_^^ Av", u"11    Av", 11, u"11th Av"},
      {"a hundred and twelve takes th", u"112^^ Av", u"112   Av", 11, u"112th Av"},
      {"a raised stroke stays", u"52' Rd", u"52' Rd", 11, u"52' Rd"},
      {"a letter on the line stays", u"5F", u"5F", 11, u"5F"},
      {"a company is left", u"52_^^ Rd", u"52    Rd", 10, u"52    Rd"},
      {"a telephone is left", u"52_^^ 7", u"52    7", 3, u"52    7"},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(c.drawn.size(), c.read.size()) << c.name;
    auto f = OrdinalLine(c.drawn, c.read, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadRaisedOrdinals(f->ctx.get()), c.want == c.read ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadRaisedOrdinals(nullptr), -1);
}

TEST(ReadRaisedOrdinals, TheEndingTakesTheRunsColumns) {
  auto f = OrdinalLine(u"52_^^ Rd", u"52    Rd", 11);
  ASSERT_EQ(f->initResult, 1);
  const auto& items = f->ctx->path.items;
  const int runStart = items[2].startColumn;  // the narrow blank
  const int runEnd = items[4].endColumn;      // the second raised glyph
  const int blankAfter = items[5].startColumn;
  ASSERT_EQ(ReadRaisedOrdinals(f->ctx.get()), 1);
  ASSERT_EQ(f->ctx->path.count, 7u);
  EXPECT_EQ(items[2].startColumn, runStart);
  EXPECT_EQ(items[3].startColumn, items[2].endColumn + 1);
  EXPECT_EQ(items[3].endColumn, runEnd);
  EXPECT_EQ(items[4].startColumn, blankAfter);  // the line goes on as before
}

TEST(ReadRaisedOrdinals, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadRaisedOrdinals");
  ASSERT_EQ(step.size(), 1u);
  auto f = OrdinalLine(u"52_^^ Rd", u"52    Rd", 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"52nd Rd");
}

}  // namespace
}  // namespace engine
