// hanziInitialLetter: the committed table agrees with the pinyin converter
// for every character, and units outside the table give "#".
#include <gtest/gtest.h>

#include "app/local/hanzi_initial_letter.h"
#include "app/local/hanzi_initial_letter_fixed.h"
#include "platform/foundation/pinyin.h"

namespace app {
namespace {

// Probes both edges of the table: 0x4E00 and 0x9FA5 have letters, while their outer neighbours
// 0x4DFF and 0x9FA6 give '#'. Latin letters and the lone surrogate 0xD800 do too.
TEST(HanziInitialLetterTest, KnownUnits) {
  struct Case {
    char16_t unit;
    char letter;
  };
  const Case kCases[] = {
      {0x4E00, 'y'}, {u'张', 'z'}, {u'王', 'w'}, {u'李', 'l'}, {0x9FA5, 'y'},  // 龥 yu
      {0x9FA6, '#'}, {0x4DFF, '#'}, {u'A', '#'}, {u'z', '#'}, {0xD800, '#'},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(hanziInitialLetter(c.unit), c.letter) << std::hex << static_cast<int>(c.unit);
  }
}

TEST(HanziInitialLetterTest, TableMatchesThePinyinConverter) {
  for (char32_t c = kFirstTableHanzi; c <= kLastTableHanzi; ++c) {
    const char letter = hanziInitialLetter(static_cast<char16_t>(c));
    // No pinyin syllable begins with i, u or v, so one of these in the table is an error even
    // where the converter has no reading to compare.
    ASSERT_TRUE(letter >= 'a' && letter <= 'z' && letter != 'i' && letter != 'u' && letter != 'v')
        << std::hex << static_cast<int>(c);
    const std::string_view reading = platform::PinyinSyllable(c);
    // Characters without a reading are skipped here; the next test covers the fixed ones.
    if (!reading.empty()) {
      ASSERT_EQ(letter, reading[0]) << std::hex << static_cast<int>(c) << " (run scripts/gen-hanzi-initials)";
    }
  }
}

TEST(HanziInitialLetterTest, CharactersWithoutAReadingTakeTheirFixedLetter) {
  EXPECT_EQ(std::size(kFixedHanziInitials), 10u);
  for (const FixedHanziInitial& fixed : kFixedHanziInitials) {
    // A fixed letter is only for a character the converter cannot read, so this fails once the
    // converter gains a reading for it.
    EXPECT_TRUE(platform::PinyinSyllable(fixed.unit).empty()) << std::hex << static_cast<int>(fixed.unit);
    EXPECT_EQ(hanziInitialLetter(fixed.unit), fixed.letter);
  }
}

}  // namespace
}  // namespace app
