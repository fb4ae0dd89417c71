// Tests of the hyphen inside a Latin address word or number read as a plus.
#include "engine/fields/second_pass/address_plus_hyphens.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

// A '+' between two small letters or two digits of an address is its hyphen;
// one after a capital or a blank, or outside an address, stays.
TEST(ReadPlusInAddressAsHyphens, APlusInsideAWordOrNumberIsAHyphen) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sample+ku, Portvale, 123+4567", 11, "Sample-ku, Portvale, 123-4567"},
      {u"2F, 1+2+8 Elm Road, Portvale", 11, "2F, 1-2-8 Elm Road, Portvale"},
      {u"12 Elm Road, Portvale TEL+81", 11, "12 Elm Road, Portvale TEL+81"},  // after a capital
      {u"12 Elm Road, Portvale +81", 11, "12 Elm Road, Portvale +81"},        // after a blank
      {u"Sample+ku, Portvale", 13, "Sample+ku, Portvale"},                   // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadPlusInAddressAsHyphens, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadPlusInAddressAsHyphens(nullptr);
}

}  // namespace
}  // namespace engine
