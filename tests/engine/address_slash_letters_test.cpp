// Tests of a small letter of a Latin address word read as a slash.
#include "engine/fields/second_pass/address_slash_letters.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyWithUnitBox;
using testsupport::Utf8;

// A slash standing on the base line no taller than the small letters beside
// it is an 'r'; a slash reaching below the base line or above them, one
// outside a word, one of a web value and one in a note stay.
TEST(ReadLowSlashesInAddressWordsAsR, ASlashOfSmallLetterHeightIsAnR) {
  constexpr SlotRect kLow{0, 200, 6, 20};     // the slot's units stand on rows 200 .. 220
  constexpr SlotRect kSlash{0, 195, 8, 32};   // below the base line and above the letters
  struct Case {
    std::u16string text;
    int slash;  // the unit given the box
    SlotRect box;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"222 Elm Drive, Fai/view, NY 87083", 18, kLow, 11, "222 Elm Drive, Fairview, NY 87083"},
      {u"222 Elm Drive, Fai/view, NY 87083", 18, kSlash, 11, "222 Elm Drive, Fai/view, NY 87083"},
      {u"Unit 3/15 Elm Road, Portvale", 6, kLow, 11, "Unit 3/15 Elm Road, Portvale"},  // between digits
      {u"www.sample.com/en, Portvale", 14, kLow, 11, "www.sample.com/en, Portvale"},     // a web value
      {u"222 Elm Drive, Fai/view, NY 87083", 18, kLow, 13, "222 Elm Drive, Fai/view, NY 87083"},  // a note
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyWithUnitBox(ReadLowSlashesInAddressWordsAsR, c.text, c.code, SlotRect{100, 200, 400, 20}, c.slash, c.box), c.after) << Utf8(c.text);
  }
  ReadLowSlashesInAddressWordsAsR(nullptr);
}

}  // namespace
}  // namespace engine
