#include "engine/fields/second_pass/number_brackets.h"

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

// A number line of glyphs 10 columns wide, 3 apart, one per code of the
// read text, drawn as the shapes string asks, one letter per code (rows
// count upward, row 0 the line's foot; digits stand on row 10 and rise to
// row 25):
//   'd'  a digit, a solid block;
//   '1'  a one: a stem of three columns with its flag to the left at the head;
//   '('  an opening bracket: a stroke whose ends lie right of its middle,
//        from row 6 (below the line) to row 25;
//   ')'  a closing bracket, the mirror of '(';
//   'b'  a bracket '(' standing on the line (from row 10);
//   'c'  a bracket ')' standing on the line;
//   ' '  paper; '-' a bar;
//   '~'  a word space no code was read for: 13 columns of paper more, the
//        shape after it drawn for the same code of text.
std::unique_ptr<LineFixture> NumberLine(const std::u16string& text, const std::string& shapes, int field) {
  LineImage img(36, static_cast<int>(shapes.size()) * 13 + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  size_t shape = 0;
  for (size_t i = 0; i < text.size(); ++i, ++shape) {
    if (shapes[shape] == '~') {
      x += 13;
      ++shape;
    }
    const char s = shapes[shape];
    int foot = 10;
    if (s == 'd') {
      img.Fill(x, 10, x + 9, 25);
    } else if (s == '1') {
      img.Fill(x + 4, 10, x + 6, 25);
      img.Fill(x + 1, 21, x + 3, 25);
    } else if (s == '(' || s == ')' || s == 'b' || s == 'c') {
      foot = s == 'b' || s == 'c' ? 10 : 6;
      const int third = (26 - foot) / 3;
      const bool closing = s == ')' || s == 'c';
      const int endLeft = closing ? x + 1 : x + 5, middleLeft = closing ? x + 5 : x + 1;
      img.Fill(endLeft, foot, endLeft + 2, foot + third - 1);
      img.Fill(middleLeft, foot + third, middleLeft + 2, 25 - third);
      img.Fill(endLeft, 26 - third, endLeft + 2, 25);
    } else if (s == '-') {
      img.Fill(x, 16, x + 9, 18);
    }
    chars.push_back({text[i], x, foot, 10, 26 - foot, 80});
    x += 13;
  }
  auto f = DecodedLine(std::move(img), chars, field);
  f->ctx->charHeight = 16;
  return f;
}

TEST(ReadBowedOnesAsBrackets, AOneBowedAsABracketBelowTheLineIsThatBracket) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string shapes;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"an area code's brackets", u"15551 010", "(ddd) ddd", 6, u"(555) 010"},
      {"the opening bracket only", u"1555) 010", "(ddd) ddd", 3, u"(555) 010"},
      {"the closing bracket after a read one", u"(551 010", "(dd) ddd", 5, u"(55) 010"},
      {"after a country code", u"+81 1521 555", "ddd (dd) ddd", 4, u"+81 (52) 555"},
      {"after a country code, its space unread", u"+811521 555", "ddd~(dd) ddd", 4, u"+81(52) 555"},
      {"a digit close before: a one", u"+811521 555", "ddd(dd) ddd", 4, u"+811521 555"},
      {"true ones stay", u"15551 010", "1ddd1 ddd", 6, u"15551 010"},
      {"a bowed mark on the line stays", u"1555 010", "bddd ddd", 3, u"1555 010"},
      {"no bracket open: a closing one stays", u"5551 010", "ddd) ddd", 3, u"5551 010"},
      {"a bracket read after it: a digit", u"(5551) 010", "(ddd1) ddd", 3, u"(5551) 010"},
      {"a closing bracket read as a blank", u"(55  010", "(dd) ddd", 3, u"(55) 010"},
      {"a closing bracket on the line read as a blank", u"+12-(0 345", "ddd-(dcddd", 6, u"+12-(0)345"},
      {"a blank's bracket with none open stays", u"55  010", "dd) ddd", 3, u"55  010"},
      {"a blank of paper stays", u"(55 010", "(dd ddd", 3, u"(55 010"},
      {"an address is left", u"15551 010", "(ddd) ddd", 11, u"15551 010"},
      {"an e-mail address is left", u"15551 010", "(ddd) ddd", 7, u"15551 010"},
  };
  for (const Case& c : kCases) {
    auto f = NumberLine(c.text, c.shapes, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    int want = 0;
    for (size_t i = 0; i < c.want.size(); ++i) want += c.want[i] != c.text[i] ? 1 : 0;
    EXPECT_EQ(ReadBowedOnesAsBrackets(f->ctx.get()), want) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadBowedOnesAsBrackets(nullptr), -1);
}

TEST(ReadBowedOnesAsBrackets, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadBowedOnesAsBrackets");
  ASSERT_EQ(step.size(), 1u);
  auto f = NumberLine(u"15551 010", "(ddd) ddd", 6);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"(555) 010");
}

}  // namespace
}  // namespace engine
