/*
 * Looks up the pinyin of the surname that opens a Chinese name and how many characters it takes.
 * In a four-character name 欧阳 is taken whole rather than as 欧; a text that opens with no known
 * surname gives null.
 */
#include "engine/recognition/surname_pinyin.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(SurnamePinyin, TheSurnameThatOpensTheName) {
  struct Case {
    std::u16string name;
    const char* pinyin;  // null: no surname
    int length;
  };
  const Case kCases[] = {
      {u"王伟", "Wang", 1},      {u"丁一", "Ding", 1},       {u"龚平", "Gong", 1},    {u"吕荣卓", "Lv", 1},
      {u"欧阳蓉琴", "Ouyang", 2}, {u"司马梓娜", "Sima", 2},   {u"欧洋", "Ou", 1},      // a two-character name: 欧 alone
      {u"经理", nullptr, 0},     {u"Wang", nullptr, 0},
  };
  for (const Case& c : kCases) {
    int length = 0;
    const char* got = SurnamePinyin(reinterpret_cast<const uint16_t*>(c.name.data()), static_cast<int>(c.name.size()),
                                    &length);
    // The length is compared only for a found surname, so its value after a failed lookup is left
    // open.
    if (c.pinyin == nullptr) {
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got, c.pinyin);
    EXPECT_EQ(length, c.length);
  }
  EXPECT_EQ(SurnamePinyin(nullptr, 2, nullptr), nullptr);
}

}  // namespace
}  // namespace engine
