#include "engine/fields/second_pass/split_digit_join.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

// A line of cells, each a solid block of ink `width` columns wide and 16
// rows high, 3 columns apart, read as codes.
std::unique_ptr<LineFixture> BlockLine(const std::vector<int>& widths, const std::u16string& codes, int field) {
  int cols = 4;
  for (int w : widths) cols += w + 3;
  LineImage img(40, cols);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    img.Fill(x, 12, x + widths[i] - 1, 27);
    chars.push_back({codes[i], x, 12, widths[i], 16, 80});
    x += widths[i] + 3;
  }
  return DecodedLine(std::move(img), chars, field);
}

// Distances by the measured strip's width: a whole digit (11 columns) fits
// its 0 at 300; a strip of two pieces and the gap between them (12 or 14
// columns) fits 7 at 400, 9 at 700 and the rest at 900; a narrow piece fits
// anything at 200 (scaled to its box, a piece reads well as some digit).
int MeasureByWidth(CharClassifier*, uint8_t*, int, int width, const uint16_t* codes, int count, int32_t* distances) {
  for (int i = 0; i < count; ++i) {
    if (width <= 6) {
      distances[i] = 200;
    } else if (width == 11) {
      distances[i] = codes[i] == '0' ? 300 : 900;
    } else if (width == 12 || width == 14) {
      distances[i] = codes[i] == '7' ? 400 : codes[i] == '9' ? 700 : 900;
    } else {
      distances[i] = 900;
    }
  }
  return count;
}

// Every distance 500 but a whole 0's: the joined glyph fits no digit clearly.
int MeasureFlat(CharClassifier*, uint8_t*, int, int width, const uint16_t* codes, int count, int32_t* distances) {
  for (int i = 0; i < count; ++i) distances[i] = width == 11 && codes[i] == '0' ? 300 : 500;
  return count;
}

TEST(JoinSplitDigits, TwoNarrowPiecesBecomeTheDigitTheirJoinedGlyphFitsClearly) {
  struct Case {
    const char* name;
    std::vector<int> widths;
    std::u16string read;
    CodeDistanceFn measure;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a 7 cut in two, read as 47", {11, 4, 5, 11}, u"0470", MeasureByWidth, u"070"},
      {"a piece read as 1 is a 1", {11, 4, 5, 11}, u"0170", MeasureByWidth, u"0170"},
      {"whole digits stay", {11, 11, 11, 11}, u"0000", MeasureByWidth, u"0000"},
      {"the joined glyph fits no digit clearly", {11, 4, 5, 11}, u"0470", MeasureFlat, u"0470"},
      {"the joined ink is wider than a digit", {11, 4, 7, 11}, u"0470", MeasureByWidth, u"0470"},
  };
  for (const Case& c : kCases) {
    auto f = BlockLine(c.widths, c.read, kHintAddress);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(JoinSplitDigits(f->ctx.get(), 0, c.measure), c.want == c.read ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(JoinSplitDigits(nullptr, 0, MeasureByWidth), -1);
}

TEST(JoinSplitDigits, OnlyCellsFromTheValueStartAreJoined) {
  auto f = BlockLine({4, 5, 11, 11}, u"4700", kHintAddress);
  ASSERT_EQ(f->initResult, 1);
  EXPECT_EQ(JoinSplitDigits(f->ctx.get(), 1, MeasureByWidth), 0);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"4700");
}

}  // namespace
}  // namespace engine
