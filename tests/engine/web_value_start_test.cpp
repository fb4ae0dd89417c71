#include "engine/fields/second_pass/web_value_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::FirstPassChar;
using testsupport::LineImage;

// A decoded web line of cells 10 columns wide, one column apart, each full
// of ink; the cells listed in gaps took in a blank of 16 columns before
// their ink.
std::unique_ptr<testsupport::LineFixture> WebLine(const std::u16string& text, const std::vector<int>& gaps) {
  std::vector<FirstPassChar> chars;
  std::vector<std::pair<int, int>> ink;
  int x = 0;
  for (int k = 0; k < static_cast<int>(text.size()); ++k) {
    const bool gap = std::find(gaps.begin(), gaps.end(), k) != gaps.end();
    const int blank = gap ? 16 : 0;
    chars.push_back({text[k], x, 0, 10 + blank, 30, 80});
    ink.push_back({x + blank, x + blank + 9});
    x += 11 + blank;
  }
  LineImage image(30, x + 5);
  for (const auto& [a, b] : ink) image.Fill(a, 5, b, 24);
  return testsupport::DecodedLine(std::move(image), chars, kHintWeb);
}

TEST(WebValueStart, AShortLabelStandingApartIsLeftOut) {
  struct Case {
    const char* why;
    std::u16string text;
    std::vector<int> gaps;
    int want;
  };
  const Case kCases[] = {
      {"a label read as two letters", u"Wzacme.cn", {2}, 2},
      {"a label of four cells", u"Web:www.acme.cn", {4}, 4},
      {"a label of five cells", u"URLzzacme.cn", {5}, 5},
      {"no blank", u"www.acme.cn", {}, 0},
      {"a blank too far in", u"abcdefacme.cn", {6}, 0},
      {"a second blank after it", u"Wzacme.cn", {2, 5}, 0},
  };
  for (const Case& c : kCases) {
    auto f = WebLine(c.text, c.gaps);
    EXPECT_EQ(WebValueStart(f->ctx.get()), c.want) << c.why;
  }
  EXPECT_EQ(WebValueStart(nullptr), 0);
}

}  // namespace
}  // namespace engine
