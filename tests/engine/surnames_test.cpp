/*
 * Checks single characters for being surnames, with a separate doubt flag for those that are also
 * common words, such as 华.
 */
#include "engine/recognition/surnames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(IsSurnameChar, KnowsSurnamesAndMarksTheCommonWords) {
  struct Case {
    uint16_t code;
    int expected;
    int doubt;  // -1: left untouched
  };
  const Case kCases[] = {
      {u'王', 1, 0}, {u'丁', 1, 0},  {u'龚', 1, 0},  {u'欧', 1, 0}, {u'华', 1, 1},
      {u'富', 1, 1}, {u'镇', 1, 1},  {u'诸', 0, -1}, {u'经', 0, -1}, {'W', 0, -1},
  };
  for (const Case& c : kCases) {
    // Starting at -1 tells a flag left untouched from one written as 0.
    int doubt = -1;
    EXPECT_EQ(IsSurnameChar(c.code, &doubt), c.expected) << c.code;
    EXPECT_EQ(doubt, c.doubt) << c.code;
  }
  EXPECT_EQ(IsSurnameChar(u'王', nullptr), 1);
}

}  // namespace
}  // namespace engine
