// Tests of a US address's town, named before its state and post code, put
// back from a reading a few letters off.
#include "engine/fields/second_pass/address_town_words.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(SpellTownsBeforeStateCodes, ACommonTownReadAFewLettersOffIsSpelled) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"12 Elm Lane, Farview, NY 10001, USA", 11, "12 Elm Lane, Fairview, NY 10001, USA"},      // a letter lost
      {u"12 Elm Lane, Fairvjew, WA 10001", 11, "12 Elm Lane, Fairview, WA 10001"},               // a look-alike
      {u"Suite 5, 12 Elm Road, Kingsundge, NJ 10001", 11, "Suite 5, 12 Elm Road, Kingsbridge, NJ 10001"},
      {u"12 Elm Road, Brookfeld. OR 10001", 11, "12 Elm Road, Brookfield. OR 10001"},            // a stop for the comma
      {u"12 Elm Road, FARVIEW, NY 10001", 11, "12 Elm Road, FAIRVIEW, NY 10001"},                // in capitals
      {u"12 Elm Road, Fairview, NY 10001", 11, "12 Elm Road, Fairview, NY 10001"},               // spelled already
      {u"12 Elm Road, Sampleton, NY 10001", 11, "12 Elm Road, Sampleton, NY 10001"},             // no common town
      {u"12 Elm Road, Farview, NY 1000", 11, "12 Elm Road, Farview, NY 1000"},                   // no five digits
      {u"12 Elm Road, Farview NY 10001", 11, "12 Elm Road, Farview NY 10001"},                   // no comma
      {u"Farview, NY 100012", 11, "Farview, NY 100012"},                                         // a longer number
      {u"12 Elm Road, East-Farview, NY 10001", 11, "12 Elm Road, East-Farview, NY 10001"},       // hyphened
      {u"12 Elm Road, Farview, NY 10001", 13, "12 Elm Road, Farview, NY 10001"},                 // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(SpellTownsBeforeStateCodes, c.text, c.code), c.after) << Utf8(c.text);
  }
  SpellTownsBeforeStateCodes(nullptr);
}

}  // namespace
}  // namespace engine
