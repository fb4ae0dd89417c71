// Tests of the digit 0 put back into Latin address numbers.
#include "engine/fields/second_pass/address_number_zeros.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadZerosInAddressNumbers, RoundLettersInsideNumbersAreZeros) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sampleton City 145-4o18 Japan", 11, "Sampleton City 145-4018 Japan"},
      {u"Sample-ku, Kyoto 879-3oo3", 11, "Sample-ku, Kyoto 879-3003"},
      {u"Sampleton 254-O659 JAPAN", 13, "Sampleton 254-0659 JAPAN"},
      {u"Suite 2o1, 12 Elm Road", 11, "Suite 201, 12 Elm Road"},
      {u"Sampleton 879-3oo3Sampleland", 11, "Sampleton 879-3003Sampleland"},  // glued to a word
      {u"Room 4, Kyoto 5, 2oka", 11, "Room 4, Kyoto 5, 2oka"},  // beside letters: a word
      {u"Tower 1o", 11, "Tower 1o"},                            // at a number's end only
      {u"Sampleton 145-4o18", 10, "Sampleton 145-4o18"},        // a company is left as read
      {u"深圳 145-4o18", 11, "深圳 145-4o18"},                  // Chinese: left alone
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadZerosInAddressNumbers, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadZerosInAddressNumbers(nullptr);
}

}  // namespace
}  // namespace engine
