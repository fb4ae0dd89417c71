// Tests of the hyphen inside a Latin address word or number read as a plus
// or as a blank.
#include "engine/fields/second_pass/address_plus_hyphens.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::ApplyWithUnitBox;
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

// A blank whose box holds a low, wide speck at the letters' middle was a
// hyphen; a blank without ink, or with a stop's or a letter's ink, stays.
TEST(ReadDashBlanksInAddressAsHyphens, ABlankHoldingADashIsAHyphen) {
  constexpr SlotRect kNoInk{0, 0, 8, 0};
  constexpr SlotRect kDash{0, 212, 8, 5};    // the slot's units stand on rows 200 .. 230
  constexpr SlotRect kStop{0, 200, 5, 4};    // on the base line
  constexpr SlotRect kTall{0, 200, 12, 30};  // a letter's height
  struct Case {
    std::u16string text;
    int blank;  // the unit given the box
    SlotRect box;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"17F Elm Square, 7 27 Sample-machi", 17, kDash, 11, "17F Elm Square, 7-27 Sample-machi"},
      {u"4-13 Sample machi, Portvale", 11, kDash, 11, "4-13 Sample-machi, Portvale"},
      {u"17F Elm Square, 7 27 Sample-machi", 17, kNoInk, 11, "17F Elm Square, 7 27 Sample-machi"},
      {u"17F Elm Square, 7 27 Sample-machi", 17, kStop, 11, "17F Elm Square, 7 27 Sample-machi"},
      {u"17F Elm Square, 7 27 Sample-machi", 17, kTall, 11, "17F Elm Square, 7 27 Sample-machi"},
      {u"12 Elm Road Ward 8", 11, kDash, 11, "12 Elm Road Ward 8"},  // a capital after it
      {u"17F Elm Square, 7 27 Sample-machi", 17, kDash, 13, "17F Elm Square, 7 27 Sample-machi"},  // a note
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyWithUnitBox(ReadDashBlanksInAddressAsHyphens, c.text, c.code, SlotRect{100, 200, 400, 30}, c.blank, c.box), c.after) << Utf8(c.text);
  }
  ReadDashBlanksInAddressAsHyphens(nullptr);
}

}  // namespace
}  // namespace engine
