#include "engine/fields/second_pass/wide_digit_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::PathText;
using testsupport::Script;

// A number line of solid digits 12 columns wide and 20 rows high, 4 columns
// apart, one of them (the '0' of decoded) two touching glyphs: a block of
// half columns 20 rows high, a join of 2 columns and 2 rows, a block of half
// columns 16 rows high. The scripted classifier reads a strip of at most 20
// columns by its first column's ink ('9' for 20 rows, '0' for 16) at
// halfDistance, and anything wider as '0' at 700.
struct Case {
  const char* name;
  int field;
  const char16_t* decoded;
  int half;
  int halfDistance;
  const char16_t* want;
  int split;
};

TEST(SplitWideDigitCells, ACellTwoDigitsWideIsCutAtItsJoin) {
  const Case kCases[] = {
      {"two touching digits read as one", kHintFax, u"3507", 12, 350, u"35907", 1},
      {"a telephone line alike", kHintTelephone, u"3507", 12, 350, u"35907", 1},
      {"halves read unsurely stay one cell", kHintFax, u"3507", 12, 600, u"3507", 0},
      {"a cell only half again as wide stays", kHintFax, u"3507", 8, 350, u"3507", 0},
      {"a cell three digits wide stays", kHintFax, u"3507", 16, 350, u"3507", 0},
      {"too few other digits to measure by", kHintFax, u"50", 12, 350, u"50", 0},
      {"an e-mail line is left alone", kHintMail, u"3507", 12, 350, u"3507", 0},
  };
  for (const Case& c : kCases) {
    const std::u16string decoded = c.decoded;
    LineImage image(24, static_cast<int>(decoded.size()) * 40);
    std::vector<FirstPassChar> cells;
    int x = 2;
    for (char16_t code : decoded) {
      const bool wide = code == u'0';
      const int w = wide ? 2 * c.half + 2 : 12;
      if (wide) {
        image.Fill(x, 2, x + c.half - 1, 21);
        image.Fill(x + c.half, 10, x + c.half + 1, 11);
        image.Fill(x + c.half + 2, 4, x + w - 1, 19);
      } else {
        image.Fill(x, 2, x + w - 1, 21);
      }
      cells.push_back({code, x - 2, 0, w + 4, 24, 80});
      x += w + 4;
    }
    auto f = DecodedLine(image, cells, c.field);
    const int halfDistance = c.halfDistance;
    Script() = [halfDistance](const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores,
                              int maxCount) {
      int ink = 0;
      for (int col = 0; col < std::min(width, 4) && ink == 0; ++col) {
        for (int r = 0; r < height; ++r) ink += pixels[static_cast<size_t>(r) * width + col] == 0 ? 1 : 0;
      }
      if (width > 20) return Answer({{u'0', 700}}, codes, scores, maxCount);
      return Answer({{ink >= 20 ? u'9' : u'0', halfDistance}}, codes, scores, maxCount);
    };
    EXPECT_EQ(SplitWideDigitCells(f->ctx.get()), c.split) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    Script() = nullptr;
  }
  EXPECT_EQ(SplitWideDigitCells(nullptr), 0);
}

// A number line of solid digits 12 columns wide and 20 rows high, 4 columns
// apart, one cell (at wideAt) drawn as glyphs joined a digit apart: blocks
// 12 columns wide joined by 2 columns of 2 rows, or one solid block as wide
// when joined is false. The scripted classifier reads a strip of at most 20
// columns as '9' at 350, anything wider as '0' at 700.
struct SeveralCase {
  const char* name;
  const char16_t* decoded;
  int wideAt;
  int glyphs;
  bool joined;
  const char16_t* want;
};

TEST(SplitWideDigitCells, ACellOfSeveralDigitsIsCutAtItsJoins) {
  const SeveralCase kCases[] = {
      {"two digits read as one 1", u"35172", 2, 2, true, u"359972"},
      {"three digits read as one 0", u"35072", 2, 3, true, u"3599972"},
      {"four digits read as one 0", u"35072", 2, 4, true, u"35999972"},
      {"a glyph three digits wide without joins stays", u"35072", 2, 3, false, u"35072"},
  };
  for (const SeveralCase& c : kCases) {
    const std::u16string decoded = c.decoded;
    LineImage image(24, static_cast<int>(decoded.size()) * 40 + 60);
    std::vector<FirstPassChar> cells;
    int x = 2;
    for (int i = 0; i < static_cast<int>(decoded.size()); ++i) {
      const int glyphs = i == c.wideAt ? c.glyphs : 1;
      const int w = glyphs * 12 + (glyphs - 1) * 2;
      if (c.joined || glyphs == 1) {
        for (int g = 0; g < glyphs; ++g) {
          const int left = x + g * 14;
          image.Fill(left, 2, left + 11, 21);
          if (g + 1 < glyphs) image.Fill(left + 12, 10, left + 13, 11);
        }
      } else {
        image.Fill(x, 2, x + w - 1, 21);
      }
      cells.push_back({decoded[static_cast<size_t>(i)], x - 2, 0, w + 4, 24, 80});
      x += w + 4;
    }
    auto f = DecodedLine(image, cells, kHintTelephone);
    Script() = [](const uint8_t*, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
      return Answer({{width > 20 ? u'0' : u'9', width > 20 ? 700 : 350}}, codes, scores, maxCount);
    };
    SplitWideDigitCells(f->ctx.get());
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    Script() = nullptr;
  }
}

}  // namespace
}  // namespace engine
