/*
 * Checks a minimum text height taken from a page's ink heights, capped by the fixed floor passed
 * in.
 */
#include "engine/image/text_size_floor.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(TextHeightFloor, FollowsThePagesPrintDownToTwelve) {
  struct Case {
    const char* name;
    std::vector<int> heights;  // ink heights of the page's blocks
    int want;
  };
  // The wanted values fit half the median, held between 12 and 16: median 30 gives 15, 40 gives 20
  // and so 16, 20 gives 10 and so 12.
  const Case kCases[] = {
      {"usual scale: name, company, contact lines", {48, 40, 36, 30, 28, 26, 24}, 15},
      {"usual scale, large print", {80, 60, 44, 40, 36, 34, 32}, 16},
      {"small card in a large frame", {80, 40, 30, 22, 20, 19, 16, 16, 16}, 12},
      {"small print, median 26", {40, 36, 30, 26, 20, 18, 17}, 13},
      {"only specks", {3, 4, 5}, 12},
      {"one block", {50}, 16},
  };
  for (const Case& c : kCases) {
    std::vector<int> h = c.heights;
    EXPECT_EQ(TextHeightFloor(h.data(), static_cast<int>(h.size()), 16), c.want) << c.name;
  }
}

TEST(TextHeightFloor, NoHeightsKeepTheFixedFloor) {
  EXPECT_EQ(TextHeightFloor(nullptr, 0, 16), 16);
  // A count of 0 decides even with a valid pointer.
  int one[] = {10};
  EXPECT_EQ(TextHeightFloor(one, 0, 16), 16);
}

}  // namespace
}  // namespace engine
