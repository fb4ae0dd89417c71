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
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

using testsupport::Script;

struct Rendered {
  std::u16string truth;
  testsupport::RenderedTextLine line;
};

// The oracle: finds where the strip lies on the rendered line and answers the
// printed character whose ink the strip holds (nearly) whole (distance 60),
// or the character it holds most of, far less sure (distance 900).
int Oracle(const Rendered& r, const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores,
           int maxCount) {
  if (height != r.line.rows || maxCount < 1) return 0;
  int offset = -1;
  for (int x0 = 0; x0 + width <= r.line.cols && offset < 0; ++x0) {
    bool same = true;
    bool ink = false;
    for (int y = 0; y < height && same; ++y) {
      for (int c = 0; c < width; ++c) {
        const uint8_t s = pixels[static_cast<size_t>(y) * width + c];
        const uint8_t l = r.line.grey[static_cast<size_t>(y) * r.line.cols + x0 + c];
        if ((s == 0) != (l == 0)) {
          same = false;
          break;
        }
        ink = ink || s == 0;
      }
    }
    if (same && ink) offset = x0;
  }
  if (offset < 0) return 0;
  const int a = offset, b = offset + width - 1;
  int best = -1, bestOverlap = 0;
  bool whole = false;
  for (size_t i = 0; i < r.line.chars.size(); ++i) {
    const testsupport::CharBox& box = r.line.chars[i];
    const int overlap = std::min(b, box.x1) - std::max(a, box.x0) + 1;
    if (overlap <= 0) continue;
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return 0;
  const testsupport::CharBox& box = r.line.chars[best];
  // Whole: nearly all of the character's columns, and at most a sliver of a
  // neighbour's (kerned glyphs share columns).
  whole = bestOverlap * 100 >= 85 * (box.x1 - box.x0 + 1);
  for (const testsupport::CharBox& o : r.line.chars) {
    if (&o == &box) continue;
    const int overlap = std::min(b, o.x1) - std::max(a, o.x0) + 1;
    if (overlap > 0 && overlap * 4 > (o.x1 - o.x0 + 1)) whole = false;
  }
  codes[0] = static_cast<uint16_t>(box.codePoint);
  scores[0] = whole ? 60 : 900;
  return 1;
}

std::unique_ptr<FieldLine> FirstPass(const Rendered& r, const std::u16string& firstPass, int field) {
  auto line = std::make_unique<FieldLine>();
  std::memset(line.get(), 0, sizeof(FieldLine));
  line->pixels = r.line.grey.data();
  line->rows = r.line.rows;
  line->cols = r.line.cols;
  line->FieldCode = static_cast<int8_t>(field);
  for (size_t i = 0; i < firstPass.size() && i < r.line.chars.size(); ++i) {
    const testsupport::CharBox& b = r.line.chars[i];
    line->text[i] = firstPass[i];
    line->boxes[i][0] = b.x0;
    line->boxes[i][1] = b.y0;
    line->boxes[i][2] = b.x1 - b.x0 + 1;
    line->boxes[i][3] = b.y1 - b.y0 + 1;
    line->scores[i] = firstPass[i] == r.truth[i] ? 90 : 40;
  }
  return line;
}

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
    r.truth = c.truth;
    testsupport::TextLineOptions options;
    options.pixelSize = 40;
    options.pageOrientation = true;
    r.line = testsupport::RenderTextLine(c.truth, options);
    ASSERT_EQ(r.line.chars.size(), c.truth.size());
    Script() = [&r](const uint8_t* p, int h, int w, uint16_t* codes, int32_t* scores, int maxCount) {
      return Oracle(r, p, h, w, codes, scores, maxCount);
    };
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
