// Tests of a blank the reading set inside a Latin address's house number
// instead of after it.
#include "engine/fields/second_pass/address_number_blanks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(MoveBlanksOutOfHouseNumbers, TheBlankInsideTheNumberStandsAfterIt) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"4-1 3-1 5oyoyota-machi, Sample-ku", 11, "4-13-15 oyoyota-machi, Sample-ku"},
      {u"Head Office, 4-1 4-29 Sample-machi", 11, "Head Office, 4-14-29 Sample-machi"},
      {u"4-1 3-15 Sample", 11, "4-13-15 Sample"},
      {u"4-1 3 Sample Road", 11, "4-1 3 Sample Road"},         // a number standing apart
      {u"4-13 15 Sample Road", 11, "4-13 15 Sample Road"},     // a group of two before the blank
      {u"Suite 4-1 3-15 Sample", 11, "Suite 4-1 3-15 Sample"},  // not opening a part
      {u"13F Sample, 4-13-15 Sample", 11, "13F Sample, 4-13-15 Sample"},
      {u"4-1 3-1 5oyoyota-machi", 13, "4-1 3-1 5oyoyota-machi"},  // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(MoveBlanksOutOfHouseNumbers, c.text, c.code), c.after) << Utf8(c.text);
  }
  MoveBlanksOutOfHouseNumbers(nullptr);
}

}  // namespace
}  // namespace engine
