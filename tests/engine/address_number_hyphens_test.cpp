// Tests of the hyphens of a Latin address's numbers read as letters or lost.
#include "engine/fields/second_pass/address_number_hyphens.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

struct Case {
  std::u16string text;
  int code;
  const char* after;
};

// A small t or f between two digits of a number word is its hyphen; a
// letter closing a number, a word of few digits, a letter among other
// letters, or a note stays.
TEST(ReadLettersBetweenAddressDigitsAsHyphens, AThinLetterBetweenDigitsIsAHyphen) {
  const Case kCases[] = {
      {u"Elm Plaza 5F, 3-27f25 Sample-cho, Portvale", 11, "Elm Plaza 5F, 3-27-25 Sample-cho, Portvale"},
      {u"8-19 Sample-machi, Portvale, 177t8164", 11, "8-19 Sample-machi, Portvale, 177-8164"},
      {u"3-22t14 Sample-cho, Portvale 100-7177", 11, "3-22-14 Sample-cho, Portvale 100-7177"},
      {u"Elm Tower 10F, 4-6 Sample, Portvale", 11, "Elm Tower 10F, 4-6 Sample, Portvale"},  // no digit after
      {u"4th Fl., Elm Tower, 12 Oak Street", 11, "4th Fl., Elm Tower, 12 Oak Street"},
      {u"Elm Tower, 1t2 Oak Street", 11, "Elm Tower, 1t2 Oak Street"},  // too few digits
      {u"Elm Tower, 12t34x Oak Street", 11, "Elm Tower, 12t34x Oak Street"},  // another letter in the word
      {u"3-27f25 Sample-cho, Portvale", 13, "3-27f25 Sample-cho, Portvale"},  // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadLettersBetweenAddressDigitsAsHyphens, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadLettersBetweenAddressDigitsAsHyphens(nullptr);
}

// Seven digits standing alone in a Japanese address are its post code with
// the hyphen lost; outside a Japanese address, beside a post code already
// there, in a longer run, or in a note they stay.
TEST(HyphenateSevenDigitPostCodes, SevenDigitsInAJapaneseAddressAreItsPostCode) {
  const Case kCases[] = {
      {u"5-6 Sample-machi, Portvale, 4184385 Japan", 11, "5-6 Sample-machi, Portvale, 418-4385 Japan"},
      {u"1-7 Sample-cho, 5024966 Oak-ku, Portvale", 11, "1-7 Sample-cho, 502-4966 Oak-ku, Portvale"},
      {u"Elm Plaza, Portvale 3024966, JAPAN", 11, "Elm Plaza, Portvale 302-4966, JAPAN"},
      {u"Elm Plaza, Portvale 3024966.", 11, "Elm Plaza, Portvale 3024966."},  // nothing Japanese
      {u"1-7 Sample-cho, Portvale 502-4966, 1234567 Japan", 11,
       "1-7 Sample-cho, Portvale 502-4966, 1234567 Japan"},  // a post code already
      {u"1-7 Sample-cho, Portvale 50249661 Japan", 11, "1-7 Sample-cho, Portvale 50249661 Japan"},  // eight digits
      {u"1-7 Sample-cho, Portvale A5024966 Japan", 11, "1-7 Sample-cho, Portvale A5024966 Japan"},  // inside a word
      {u"5-6 Sample-machi, Portvale, 4184385 Japan", 13, "5-6 Sample-machi, Portvale, 4184385 Japan"},  // a note
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(HyphenateSevenDigitPostCodes, c.text, c.code), c.after) << Utf8(c.text);
  }
  HyphenateSevenDigitPostCodes(nullptr);
}

// An address is Japanese by the word "Japan" in any case or a place suffix
// after a hyphen closing its word.
TEST(ShowsJapaneseAddress, JapanOrAPlaceSuffix) {
  const struct {
    std::u16string text;
    bool japanese;
  } kCases[] = {
      {u"Portvale, JAPAN", true},       {u"Sample-ku, Portvale", true},  {u"Sample-machi", true},
      {u"Sample-shi 123-4567", true},   {u"12 Oak Street, Portvale", false},
      {u"Sample-kun, Portvale", false},  // no suffix: a letter after it
      {u"Sample -cho", false},           // no word before the hyphen
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ShowsJapaneseAddress(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size())),
              c.japanese)
        << Utf8(c.text);
  }
}

}  // namespace
}  // namespace engine
