#include "engine/fields/second_pass/address_hyphen_digit_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::PathText;
using testsupport::Script;

// A line of solid digits 12 columns wide on rows 2 .. 21, 4 columns apart;
// the cell at wideAt is drawn as wide: a dash (6 columns on rows 10 .. 12)
// joined by a column to a digit's block, the dash before it or after it, a
// dash standing two columns of paper before a digit's block, a stem three
// columns wide with a long dash (13 columns) joined whole after it (a 4 whose
// diagonal was lost) or a long dash standing two columns before it, or two
// digit blocks joined.
// The scripted classifier reads a strip whose ink is one digit's block (10 to
// 14 full-height columns and at most two others) as '7' at 300, a stem (3
// full-height columns and at most two others) as '1' at 300, anything else as
// '4' at 900.
enum class Wide { kDashFirst, kDashLast, kDashApart, kStemThenBar, kDashBeforeStem, kTwoDigits };

// Each wide cell's width and two inked rectangles (x0, y0, x1, y1 from the
// cell's left), and the column of the one-pixel join on row 11 (-1: none),
// in the order of Wide.
struct WideShape {
  int width;
  int first[4];
  int second[4];
  int hair;
};
constexpr WideShape kWideShapes[] = {
    {19, {0, 10, 5, 12}, {7, 2, 18, 21}, 6},     // kDashFirst
    {19, {0, 2, 11, 21}, {13, 10, 18, 12}, 12},  // kDashLast
    {20, {0, 10, 5, 12}, {8, 2, 19, 21}, -1},    // kDashApart
    {16, {0, 2, 2, 21}, {3, 10, 15, 12}, -1},    // kStemThenBar
    {18, {0, 10, 12, 12}, {15, 2, 17, 21}, -1},  // kDashBeforeStem
    {25, {0, 2, 11, 21}, {13, 2, 24, 21}, 12},   // kTwoDigits
};

struct Case {
  const char* name;
  int field;
  const char16_t* decoded;
  int wideAt;
  Wide wide;
  const char16_t* want;
  int split;
};

TEST(SplitHyphenDigitCells, AHyphenTouchingADigitIsCutFromIt) {
  const Case kCases[] = {
      {"a dash and digit read as one digit", kHintAddress, u"9234918", 3, Wide::kDashFirst, u"923-7918", 1},
      {"a digit and dash read as a mark", kHintAddress, u"32&2174", 2, Wide::kDashLast, u"327-2174", 1},
      {"two touching digits stay", kHintAddress, u"9234918", 3, Wide::kTwoDigits, u"9234918", 0},
      {"a note line is left alone", kNoteFieldCode, u"9234918", 3, Wide::kDashFirst, u"9234918", 0},
      {"a fax line's dash is cut too", kHintFax, u"9234918", 3, Wide::kDashFirst, u"923-7918", 1},
      {"a mobile's dash apart from its digit", kHintMobile, u"9234918", 3, Wide::kDashApart, u"923-7918", 1},
      {"a mobile 4's bar joined whole right of its stem stays", kHintMobile, u"9234918", 3, Wide::kStemThenBar, u"9234918",
       0},
      {"a fax dash apart before a 1 is cut", kHintFax, u"9234918", 3, Wide::kDashBeforeStem, u"923-1918", 1},
      {"two touching digits of a telephone stay", kHintTelephone, u"9234918", 3, Wide::kTwoDigits, u"9234918", 0},
  };
  for (const Case& c : kCases) {
    const std::u16string decoded = c.decoded;
    LineImage image(24, static_cast<int>(decoded.size()) * 40);
    std::vector<FirstPassChar> cells;
    int x = 2;
    for (int i = 0; i < static_cast<int>(decoded.size()); ++i) {
      int w = 12;
      if (i != c.wideAt) {
        image.Fill(x, 2, x + 11, 21);
      } else {
        const WideShape& shape = kWideShapes[static_cast<int>(c.wide)];
        w = shape.width;
        image.Fill(x + shape.first[0], shape.first[1], x + shape.first[2], shape.first[3]);
        image.Fill(x + shape.second[0], shape.second[1], x + shape.second[2], shape.second[3]);
        if (shape.hair >= 0) image.Fill(x + shape.hair, 11, x + shape.hair, 11);
      }
      cells.push_back({decoded[static_cast<size_t>(i)], x, 0, w, 24, 80});
      x += w + 4;
    }
    auto f = DecodedLine(image, cells, c.field);
    Script() = [](const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores, int maxCount) {
      int tall = 0, other = 0;
      for (int col = 0; col < width; ++col) {
        int ink = 0;
        for (int r = 0; r < height; ++r) ink += pixels[static_cast<size_t>(r) * width + col] == 0 ? 1 : 0;
        if (ink >= 15) ++tall;
        else if (ink > 0) ++other;
      }
      if (tall >= 10 && tall <= 14 && other <= 2) return Answer({{u'7', 300}}, codes, scores, maxCount);
      if (tall == 3 && other <= 2) return Answer({{u'1', 300}}, codes, scores, maxCount);
      return Answer({{u'4', 900}}, codes, scores, maxCount);
    };
    EXPECT_EQ(SplitHyphenDigitCells(f->ctx.get()), c.split) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    Script() = nullptr;
  }
  EXPECT_EQ(SplitHyphenDigitCells(nullptr), 0);
}

}  // namespace
}  // namespace engine
