// The second reading on rendered field lines with a classifier that reads
// every whole glyph right: the segmentation, the line geometry, the costs and
// the field finishing of the second pass turn a first-pass text with
// look-alike misreadings back into the printed e-mail, web, phone and mobile
// lines. (The same lines with the compiled-in model: rerecognize_line_model_test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/second_pass/rerecognize_line.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/rendered_line_oracle.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

using testsupport::FirstPass;
using testsupport::Rendered;
using testsupport::Script;

int EditDistance(const std::u16string& a, const std::u16string& b) {
  std::vector<uint16_t> x(a.begin(), a.end()), y(b.begin(), b.end());
  x.push_back(0);
  y.push_back(0);
  return TextEditDistance(x.data(), y.data());
}

TEST(RenderedFieldLines, SecondReadingMendsLookalikeMisreadings) {
  struct Case {
    std::u16string truth;
    std::u16string firstPass;
    int field;
  };
  const Case kCases[] = {
      {u"wangli@example.com", u"wang1i@examp1e.c0m", 7},
      {u"www.example.com", u"www.examp1e.c0m", 8},
      {u"010-62345678", u"O1O-6234S678", 4},
      {u"13800138000", u"l38OO138OOO", 6},
  };
  int firstErrors = 0, secondErrors = 0;
  for (const Case& c : kCases) {
    Rendered r;
    testsupport::RenderWithOracle(c.truth, &r);
    ASSERT_EQ(r.line.chars.size(), c.truth.size());
    auto line = FirstPass(r, c.firstPass, c.field);
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int result = RerecognizeLineWith(line.get(), text, &length, nullptr, testsupport::ScriptedClassify);
    const std::u16string second =
        result == 1 ? std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length))
                    : c.firstPass;
    const int before = EditDistance(c.firstPass, c.truth);
    const int after = EditDistance(second, c.truth);
    EXPECT_LE(after, before) << std::string(c.truth.begin(), c.truth.end()) << " -> "
                             << std::string(second.begin(), second.end()) << " (" << result << ")";
    firstErrors += before;
    secondErrors += after;
  }
  Script() = nullptr;
  EXPECT_LE(2 * secondErrors, firstErrors) << secondErrors << " of " << firstErrors;
}

}  // namespace
}  // namespace engine
