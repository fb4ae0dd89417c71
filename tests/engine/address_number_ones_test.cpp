// Tests of the digit 1 put back into Latin address numbers.
#include "engine/fields/second_pass/address_number_ones.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadOnesInAddressNumbers, StrokeLettersInHyphenatedNumbersAreOnes) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"3F Setagaya Bldg., 4-8-l Setagaya,", 11, "3F Setagaya Bldg., 4-8-1 Setagaya,"},
      {u"Minamoto-4,3F,l-4-7,Kitayama,", 13, "Minamoto-4,3F,1-4-7,Kitayama,"},
      {u"2-5-l6,Higashimachi", 11, "2-5-16,Higashimachi"},
      {u"Room 1|05, 3-I-2", 11, "Room 1105, 3-1-2"},
      {u"7-t0 Sampleya, 123-4567", 11, "7-10 Sampleya, 123-4567"},  // a serif 1 read as t
      {u"8-f9-13 Sampleya, 123-4567", 11, "8-19-13 Sampleya, 123-4567"},  // a 1 with a long flag read as f
      {u"7-tower, Ato-t5", 11, "7-tower, Ato-t5"},                  // t of a word
      {u"7-floor, Ato-f5", 11, "7-floor, Ato-f5"},                  // f of a word
      {u"Mill-ku, Nagano", 11, "Mill-ku, Nagano"},       // a stroke inside a word
      {u"Block A-l, Tower l", 11, "Block A-l, Tower l"},   // joined to letters only
      {u"Route I-95, Suite 3", 11, "Route I-95, Suite 3"}, // a road's name
      {u"4-8-l Setagaya", 10, "4-8-l Setagaya"},          // a company is left as read
      {u"深圳 4-8-l", 11, "深圳 4-8-l"},                  // Chinese: left alone
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadOnesInAddressNumbers, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadOnesInAddressNumbers(nullptr);
}

TEST(ReadOnesInAddressNumbers, SmallStrokeOpeningANumberIsOne) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"l57 Sample Road, Springvale", 11, "157 Sample Road, Springvale"},
      {u"l6F Acme Annex, 2-3 Sampleton", 11, "16F Acme Annex, 2-3 Sampleton"},
      {u"Suite 5, |24 Elm Drive", 13, "Suite 5, 124 Elm Drive"},
      {u"Unit #l2-34 Acme Centre", 11, "Unit #12-34 Acme Centre"},
      {u"Sampleton, WA I9654", 11, "Sampleton, WA I9654"},  // a capital I stays
      {u"l Sample Lane, lot 7", 11, "l Sample Lane, lot 7"},  // no digit after it
      {u"Acme Tower l8th", 11, "Acme Tower 18th"},
      {u"www.acme-l0gistics.com", 13, "www.acme-l0gistics.com"},  // letters go on: a word
      {u"l57 Sample Road", 10, "l57 Sample Road"},            // a company is left as read
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadOnesInAddressNumbers, c.text, c.code), c.after) << Utf8(c.text);
  }
}

}  // namespace
}  // namespace engine
