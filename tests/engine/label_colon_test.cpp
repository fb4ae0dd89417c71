#include "engine/fields/second_pass/label_colon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::FirstPassChar;
using testsupport::LineImage;

// Lines of 30 rows whose small letters stand on image rows 10 .. 19: in the
// upward rows the line metrics use, their top is 10 and their foot 19.
constexpr int kRows = 30;

// Ink of one cell, as rectangles {x0, y0, x1, y1} relative to the cell's
// left column and in image rows.
using CellInk = std::vector<std::vector<int>>;

const CellInk kColon = {{2, 17, 4, 19}, {2, 10, 4, 12}};
const CellInk kLetterN = {{0, 10, 1, 19}, {6, 10, 7, 19}, {0, 17, 7, 19}};
const CellInk kStrokeT = {{2, 10, 4, 21}, {0, 17, 6, 18}};

// A decoded line: cell k spans columns 9k .. 9k + 7 and holds ink[k] (the
// letter n when ink is shorter than the text).
std::unique_ptr<testsupport::LineFixture> ColonLine(const std::u16string& text, const std::vector<CellInk>& ink,
                                                    int field) {
  std::vector<FirstPassChar> chars;
  LineImage image(kRows, 9 * static_cast<int>(text.size()) + 5);
  for (int k = 0; k < static_cast<int>(text.size()); ++k) {
    const int x = 9 * k;
    chars.push_back({text[k], x, 0, 8, kRows, 80});
    if (text[k] == u' ') continue;
    const CellInk& cell = k < static_cast<int>(ink.size()) && !ink[k].empty() ? ink[k] : kLetterN;
    for (const auto& r : cell) image.Fill(x + r[0], r[1], x + r[2], r[3]);
  }
  auto f = testsupport::DecodedLine(std::move(image), chars, field);
  f->ctx->baseLine = 10.0f;
  f->ctx->meanLine = 19.0f;
  f->ctx->lineSlope = 0.0f;
  return f;
}

TEST(ColonInkCell, TwoDotsAtTheTopAndTheFootOfTheSmallLetters) {
  struct Case {
    const char* why;
    CellInk ink;
    bool colon;
  };
  const Case kCases[] = {
      {"a colon", kColon, true},
      {"a colon with its upper dot blurred upward", {{2, 17, 4, 20}, {2, 10, 4, 12}}, true},
      {"a t: one stroke", kStrokeT, false},
      {"an i: a stem under its dot", {{2, 10, 4, 18}, {2, 21, 4, 22}}, false},
      {"a stop", {{2, 10, 4, 12}}, false},
      {"two dots too close", {{2, 14, 4, 15}, {2, 10, 4, 12}}, false},
      {"two bars too wide for a colon", {{0, 17, 7, 19}, {0, 10, 7, 12}}, false},
      {"two dots under the foot", {{2, 3, 4, 5}, {2, 10, 4, 12}}, false},
  };
  for (const Case& c : kCases) {
    auto f = ColonLine(u"at", {{}, c.ink}, kHintWeb);
    EXPECT_EQ(ColonInkCell(f->ctx.get(), 1), c.colon) << c.why;
  }
  auto f = ColonLine(u"at", {{}, kColon}, kHintWeb);
  EXPECT_FALSE(ColonInkCell(f->ctx.get(), 2));
  EXPECT_FALSE(ColonInkCell(nullptr, 0));
}

TEST(WebLabelColonEnd, ALabelsColonReadAsALetterEndsTheLabel) {
  struct Case {
    const char* why;
    std::u16string text;
    std::vector<CellInk> ink;
    int want;
  };
  const Case kCases[] = {
      {"Web and its colon read as t", u"Webtacme.cn", {{}, {}, {}, kColon}, 4},
      {"W and its colon read as t", u"Wtacme.cn", {{}, kColon}, 2},
      {"a blank before the colon", u"URL tacme.cn", {{}, {}, {}, {}, kColon}, 5},
      {"a true t", u"Webtacme.cn", {{}, {}, {}, kStrokeT}, 0},
      {"a scheme's colon before its slashes", u"Webt/acme.cn", {{}, {}, {}, kColon}, 0},
      {"a scheme's letters", u"httpt//acme.cn", {{}, {}, {}, {}, kColon}, 0},
      {"a host's stop, whatever its ink", u"hq.acme.cn", {{}, {}, kColon}, 0},
      {"a digit before the colon", u"W1tacme.cn", {{}, {}, kColon}, 0},
      {"a colon too far in", u"abcdeftacme.cn", {{}, {}, {}, {}, {}, {}, kColon}, 0},
  };
  for (const Case& c : kCases) {
    auto f = ColonLine(c.text, c.ink, kHintWeb);
    EXPECT_EQ(WebLabelColonEnd(f->ctx.get()), c.want) << c.why;
  }
  EXPECT_EQ(WebLabelColonEnd(nullptr), 0);
}

}  // namespace
}  // namespace engine
