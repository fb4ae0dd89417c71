// Tests of a small 'a' of a Latin address word read as the digit 8.
#include "engine/fields/second_pass/address_eight_letters.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;

TEST(ReadEightsInAddressWordsAsA, ALoneEightAmongSmallLettersIsAnA) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  // The 8 of T8n and of Manem8-ku turns, having a letter before it and a small letter or hyphen
  // after it. Sumiw8 before a comma stays, as do an 8 between capitals (H8N) and one beside other
  // digits (A380b). Code 13 leaves even T8n as read.
  const Case kCases[] = {
      {u"61 Binh T8n Street, Ward 4", 11, "61 Binh Tan Street, Ward 4"},
      {u"2-3 Sumiw8, Manem8-ku, Sampleton", 11, "2-3 Sumiw8, Manema-ku, Sampleton"},
      {u"Unit B8, 8F Acme Tower, 8-20-2 Sumo", 11, "Unit B8, 8F Acme Tower, 8-20-2 Sumo"},
      {u"Block H8N, A380b Road", 11, "Block H8N, A380b Road"},
      {u"Sales T8n Team", 13, "Sales T8n Team"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ApplyToFourthSlot(ReadEightsInAddressWordsAsA, c.text, c.code), c.after);
  // A null record must be accepted without a crash.
  ReadEightsInAddressWordsAsA(nullptr);
}

}  // namespace
}  // namespace engine
