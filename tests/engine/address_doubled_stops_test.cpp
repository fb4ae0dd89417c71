// Tests of a Latin address word's stop read twice.
#include "engine/fields/second_pass/address_doubled_stops.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

// Two stops after a word's letter are one stop before a comma, and a stop
// and a comma before a blank; after a digit, alone, or in a note they stay.
TEST(DropDoubledStopsInAddresses, AWordsStopReadTwice) {
  const struct {
    std::u16string text;
    int code;
    const char* after;
  } kCases[] = {
      {u"809 Oak Ave.., Portvale, NY 12345", 11, "809 Oak Ave., Portvale, NY 12345"},
      {u"3F Elm Bldg.., 4-18-29 Sample", 11, "3F Elm Bldg., 4-18-29 Sample"},
      {u"9th Fl.. Elm Tower, 203 Oak Street", 11, "9th Fl., Elm Tower, 203 Oak Street"},
      {u"Sample Ward 4.. Portvale", 11, "Sample Ward 4.. Portvale"},  // after a digit
      {u"809 Oak Ave., Portvale", 11, "809 Oak Ave., Portvale"},      // one stop
      {u"Portvale Ave..", 11, "Portvale Ave."},                        // closing the text
      {u"809 Oak Ave.., Portvale", 13, "809 Oak Ave.., Portvale"},    // a note is left
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(DropDoubledStopsInAddresses, c.text, c.code), c.after) << Utf8(c.text);
  }
  DropDoubledStopsInAddresses(nullptr);
}

}  // namespace
}  // namespace engine
