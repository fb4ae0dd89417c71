/*
 * Checks when the cut between two touching digits moves to a place where both sides read better.
 * Each case draws the pair, builds a two-digit path cut after column 7, and then installs a
 * scripted classifier that answers by the strip it is shown. That script is shared state, so it is
 * set after the path is built and cleared before the next case.
 */
#include "engine/fields/second_pass/digit_pair_recut.h"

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

// Two digits drawn touching over columns 0..19: column x holds x + 1 pixels
// of ink, so that the scripted classifier tells a strip's first column by
// its ink and its last by its width. The decoder cut them after column 7.
struct Reading {
  int first, last;  // the strip's columns
  char16_t code;
  int distance;
};

struct Case {
  const char* name;
  int field;
  int blankColumn;                // a column left blank (-1: none)
  // The first two entries must be the decoder's own strips, 0..7 and 8..19, because the decoded
  // text is taken from their codes.
  std::vector<Reading> readings;  // every other strip reads '8' at 900
  const char16_t* want;
  int moved;
};

TEST(RecutTouchingDigits, TheCutBetweenTouchingDigitsGoesWhereBothReadBest) {
  const std::vector<Reading> printed = {{0, 7, u'2', 450}, {8, 19, u'0', 500}, {0, 9, u'2', 300}, {10, 19, u'9', 300}};
  // Lower distances are better. In the printed readings the old cut sums to 450 + 500 = 950 and
  // the new one to 600, so it moves. A sum of 440 + 480 = 920 gains too little, and 100 + 700 =
  // 800 is refused although it is lower, its 9 being weak.
  const Case kCases[] = {
      {"the 2's foot in the 9's cell read it as 0", kHintTelephone, -1, printed, u"29", 1},
      {"a fax line alike", kHintFax, -1, printed, u"29", 1},
      {"a blank column at the cut: nothing to move", kHintTelephone, 8, printed, u"20", 0},
      {"an e-mail line is left to its own repairs", kHintMail, -1, printed, u"20", 0},
      {"the better place reads the new digit weakly",
       kHintTelephone,
       -1,
       {{0, 7, u'2', 450}, {8, 19, u'0', 500}, {0, 9, u'2', 100}, {10, 19, u'9', 700}},
       u"20",
       0},
      {"a gain within the margin",
       kHintTelephone,
       -1,
       {{0, 7, u'2', 450}, {8, 19, u'0', 500}, {0, 9, u'2', 440}, {10, 19, u'9', 480}},
       u"20",
       0},
      {"the same digits either way keep the decoder's cut",
       kHintMobile,
       -1,
       {{0, 7, u'2', 450}, {8, 19, u'9', 500}, {0, 9, u'2', 300}, {10, 19, u'9', 300}},
       u"29",
       0},
  };
  for (const Case& c : kCases) {
    LineImage image(24, 24);
    for (int x = 0; x < 20; ++x) {
      // A blank column 8 leaves white paper right at the decoder's cut, so the digits no longer
      // touch there.
      if (x != c.blankColumn) image.Fill(x, 0, x, x);
    }
    const std::u16string decoded = c.readings[0].code + std::u16string(1, c.readings[1].code);
    const std::vector<FirstPassChar> cells = {{decoded[0], 0, 0, 8, 24, 80}, {decoded[1], 8, 0, 12, 24, 80}};
    auto f = DecodedLine(image, cells, c.field);
    const std::vector<Reading> readings = c.readings;
    Script() = [readings](const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores, int maxCount) {
      int ink = 0;
      // Counts the black (0) pixels of the strip's first column, pixels being stored row by row.
      // The strip 10..19 shows 11 of them and is 10 wide, giving first = 10 and last = 19.
      for (int r = 0; r < height; ++r) ink += pixels[static_cast<size_t>(r) * width] == 0 ? 1 : 0;
      const int first = ink - 1, last = first + width - 1;
      for (const Reading& r : readings) {
        if (r.first == first && r.last == last) return Answer({{r.code, r.distance}}, codes, scores, maxCount);
      }
      return Answer({{u'8', 900}}, codes, scores, maxCount);
    };
    EXPECT_EQ(RecutTouchingDigits(f->ctx.get()), c.moved) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    if (c.moved == 1) {
      // End columns are inclusive: the first cell now ends at 9 and the second starts at 10, with
      // no column shared or lost.
      EXPECT_EQ(f->ctx->path.items[0].endColumn, 9) << c.name;
      EXPECT_EQ(f->ctx->path.items[1].startColumn, 10) << c.name;
    }
    // The checks in this loop do not return early, so the script is cleared after every case.
    Script() = nullptr;
  }
  // A null context gives 0, the same answer as a line where no cut moved.
  EXPECT_EQ(RecutTouchingDigits(nullptr), 0);
}

}  // namespace
}  // namespace engine
