/*
 * Checks the conversion of Chinese text to toneless pinyin, first for whole strings through
 * ToPinyin, then for single code points through PinyinSyllable, whose empty result means that
 * there is no reading. The last two tests go over the whole syllable table and compare it with the
 * output of its generator script.
 */
#include "platform/foundation/pinyin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "card_build_paths.h"

namespace platform {
namespace {

TEST(PinyinTest, TextBecomesTonelessSyllables) {
  struct Case {
    const char* text;
    const char* separator;
    const char* pinyin;
  };
  // The separator goes between a syllable and a neighbouring character or letter, but is not added
  // beside an existing space or punctuation. A character without a reading is kept as it is.
  const std::vector<Case> cases = {
      {"王伟", " ", "wang wei"},
      {"吕", " ", "lv"},
      {"女绿", " ", "nv lv"},
      {"重庆", " ", "zhong qing"},  // the first reading, whatever the word
      {"张A", " ", "zhang A"},
      {"A张", " ", "A zhang"},
      {"王 伟", " ", "wang wei"},
      {"张三, Ltd", " ", "zhang san, Ltd"},
      {"(王)，伟", " ", "(wang)，wei"},
      {"兙", " ", "兙"},
      {"王兙", " ", "wang 兙"},
      {"Zoe", " ", "Zoe"},
      {"", " ", ""},
      {"王伟", "", "wangwei"},
      {"王伟A", "-", "wang-wei-A"},
      {"\xF0\xA0\x80\x81", " ", "qi"},  // U+20001, beyond the basic plane
      {"王\xFF伟", " ", "wang \xFF wei"},  // a byte that is not UTF-8 is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToPinyin(c.text, c.separator), c.pinyin) << c.text;
  }
  EXPECT_EQ(ToPinyin("李娜"), "li na");
}

TEST(PinyinTest, SyllablesOfSingleCharacters) {
  EXPECT_EQ(PinyinSyllable(U'\u4E00'), "yi");
  EXPECT_EQ(PinyinSyllable(U'\u5415'), "lv");
  // The same character as 兙 above, which is why ToPinyin leaves it unchanged.
  EXPECT_EQ(PinyinSyllable(U'\u5159'), "");
  EXPECT_EQ(PinyinSyllable(U'A'), "");
  EXPECT_EQ(PinyinSyllable(U'\u3001'), "");
}

TEST(PinyinTest, EveryCommonHanSyllableIsLowerCaseAndStartsWithAnInitial) {
  int withReading = 0;
  for (char32_t c = 0x4E00; c <= 0x9FA5; ++c) {
    const std::string_view s = PinyinSyllable(c);
    if (s.empty()) continue;
    ++withReading;
    for (char letter : s) ASSERT_TRUE(letter >= 'a' && letter <= 'z') << std::hex << static_cast<int>(c);
    // Pinyin spells syllables that would begin with i, u or ü with y or w, so these letters in
    // front mean a bad table entry.
    ASSERT_NE(s[0], 'i') << std::hex << static_cast<int>(c);
    ASSERT_NE(s[0], 'u') << std::hex << static_cast<int>(c);
    ASSERT_NE(s[0], 'v') << std::hex << static_cast<int>(c);
  }
  // The range holds 20902 code points; without this count an empty table would pass the loop.
  EXPECT_GT(withReading, 20000);
}

TEST(PinyinTest, CheckedInTableIsWhatTheGeneratorWrites) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string command =
      std::string("/usr/bin/python3 ") + CARD_SOURCE_DIR + "/scripts/gen-pinyin-table --check >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run scripts/gen-pinyin-table";
}

}  // namespace
}  // namespace platform
