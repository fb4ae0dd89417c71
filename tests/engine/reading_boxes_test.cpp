/*
 * Checks how the boxes of a line's first reading are handed to a second reading with more, fewer
 * or different characters. Evenly spaced boxes are made for the first text, so expected positions
 * can be worked out by hand. A table of text pairs then goes through PlaceReadingOnBoxes, and the
 * boxes it writes are compared.
 */
#include "engine/fields/second_pass/reading_boxes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

// First-pass units 10 wide, one every 12 columns, 20 high at row 5; a blank
// the first pass set has no height and a row off the line.
std::vector<std::array<int32_t, 4>> EvenBoxes(const std::u16string& first) {
  std::vector<std::array<int32_t, 4>> boxes;
  for (size_t k = 0; k < first.size(); ++k) {
    const int32_t x = 12 * static_cast<int32_t>(k);
    // A mark that took over a blank's box whole would fail the row and height checks through this
    // -200 and 0.
    boxes.push_back(first[k] == ' ' ? std::array<int32_t, 4>{x, -200, 6, 0} : std::array<int32_t, 4>{x, 5, 10, 20});
  }
  return boxes;
}

TEST(PlaceReadingOnBoxes, EachUnitStandsOnTheBoxesItWasReadFrom) {
  struct Case {
    const char* name;
    std::u16string first;
    std::u16string reading;
    std::vector<int32_t> wantX;  // each reading unit's x
    std::vector<int32_t> wantW;  // and width
  };
  // The specks at 24, 36 and 48 span 24 to 58, so the A is 34 wide. The m at 12 splits into 12 and
  // 17, each 5 wide. The comma over a blank runs from 34, where the stop before it ends, to 48.
  const Case kCases[] = {
      {"the same units keep their boxes", u"Co.,Ltd", u"CO.,LTD", {0, 12, 24, 36, 48, 60, 72}, {10, 10, 10, 10, 10, 10, 10}},
      {"specks read as one letter take all their ink", u"TR,/,DING", u"TRADING",
       {0, 12, 24, 60, 72, 84, 96}, {10, 10, 34, 10, 10, 10, 10}},
      {"a label left out: the digits keep their own", u"Tel:0512", u"0512", {48, 60, 72, 84}, {10, 10, 10, 10}},
      {"one glyph read as two letters shares its box", u"amb", u"arnb", {0, 12, 17, 24}, {10, 5, 5, 10}},
      {"a stop added in the blank between two boxes", u"CoLtd", u"Co.Ltd", {0, 12, 22, 24, 36, 48}, {10, 10, 2, 10, 10, 10}},
      {"a mark read over a blank takes the blank", u"CO. LTD", u"CO.,LTD", {0, 12, 24, 34, 48, 60, 72},
       {10, 10, 10, 14, 10, 10, 10}},
      {"a mark read over a speck and a blank takes the speck", u"CO. # LTD", u"CO.* LTD",
       {0, 12, 24, 48, 60, 72, 84, 96}, {10, 10, 10, 10, 6, 10, 10, 10}},
  };
  for (const Case& c : kCases) {
    const auto boxes = EvenBoxes(c.first);
    std::vector<int32_t> x, w;
    // Boxes start as zeros, so a unit that is never placed fails the row and height checks.
    std::vector<std::array<int32_t, 4>> placed(c.reading.size());
    PlaceReadingOnBoxes(reinterpret_cast<const uint16_t*>(c.first.data()),
                        reinterpret_cast<const int32_t(*)[4]>(boxes.data()), static_cast<int>(c.first.size()),
                        reinterpret_cast<const uint16_t*>(c.reading.data()), static_cast<int>(c.reading.size()),
                        reinterpret_cast<int32_t(*)[4]>(placed.data()));
    for (size_t k = 0; k < placed.size(); ++k) {
      x.push_back(placed[k][0]);
      w.push_back(placed[k][2]);
      // Skipped only after x and width are stored, so wantX and wantW need entries for blanks too.
      if (c.reading[k] == ' ') continue;  // a blank read as one keeps the blank's box
      EXPECT_EQ(placed[k][1], 5) << c.name;
      EXPECT_EQ(placed[k][3], 20) << c.name;
    }
    EXPECT_EQ(x, c.wantX) << c.name;
    EXPECT_EQ(w, c.wantW) << c.name;
  }
}

}  // namespace
}  // namespace engine
