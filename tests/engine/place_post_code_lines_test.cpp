#include "engine/recognition/place_post_code_lines.h"

#include <gtest/gtest.h>

#include "engine/recognition/phone_numbers.h"
#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Narrow;

// A place's name closed by its post code is an address line; a labelled
// number, a number of seven digits or more, or a short word before the code
// stays a number.
TEST(EndsWithPlacePostCode, Cases) {
  struct Case {
    const char16_t* text;
    bool expected;
  };
  const Case kCases[] = {
      {u"Portvale 349246", true},         // six digits after the place
      {u"Sampleton 90210", true},         // five
      {u"Sample City 289-1310", true},    // three, a hyphen and four
      {u"Sam9leton 349246", true},        // a letter read as a digit in the name
      {u"Sampleton 289-1310.", true},     // a stop closing the line
      {u"Tel 555-1234", false},           // a label before a number
      {u"Phone 289-1310", false},
      {u"Office 349246", false},
      {u"Kobe 03-1234-5678", false},      // a whole phone number
      {u"Sampleton 3491246", false},      // seven digits
      {u"Sampleton 1234", false},         // four
      {u"Abc 349246", false},             // three letters: no place's name
      {u"sampleton 349246", false},       // no capital opening it
      {u"Sampleton +349246", false},      // a '+' before the digits
      {u"349246 Sampleton", false},       // the code first
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    EXPECT_EQ(EndsWithPlacePostCode(f.cells(), 0, f.context()->cellCount), c.expected) << Narrow(c.text);
  }
}

// The fault: such a line reads as a number by its share of digits; the rule
// is what tells it apart.
TEST(EndsWithPlacePostCode, CatchesLinesThatReadAsNumbers) {
  const char16_t* const kLines[] = {u"Sam9leton 349246", u"Sample City 289-1310"};
  for (const char16_t* text : kLines) {
    LatinCells f;
    f.Word(text, 10);
    const int n = f.context()->cellCount;
    EXPECT_TRUE(IsNumberLikeRun(f.cells(), 0, n, 29)) << Narrow(text);
    EXPECT_TRUE(EndsWithPlacePostCode(f.cells(), 0, n)) << Narrow(text);
  }
}

}  // namespace
}  // namespace engine
