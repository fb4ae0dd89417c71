#include "engine/recognition/street_number_lines.h"

#include <gtest/gtest.h>

#include "engine/recognition/phone_numbers.h"
#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Narrow;

// A house number and its place word is an address line; a number with seven
// digits or more, a label before the digits, or an extension word after them
// stays a number.
TEST(OpensWithStreetNumber, Cases) {
  struct Case {
    const char16_t* text;
    bool expected;
  };
  const Case kCases[] = {
      {u"4-18-9 Sample-cho,", true},   // hyphenated house number, then its place word
      {u"12-3 Acme Street", true},
      {u"6-2 Oak", true},               // a three-letter word is enough
      {u"3-5 Xy", false},               // two letters: no place word
      {u"123-4567 Mainville", false},   // seven digits: as many as a number
      {u"Tel 4-18-9 Sample", false},    // a label before the digits
      {u"12-345 ext 6", false},         // an extension word after a short number
      {u"+81-3-1234-5678", false},      // digits only
      {u"Sample-cho, 4-18-9", false},   // the place word first
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    EXPECT_EQ(OpensWithStreetNumber(f.cells(), 0, f.context()->cellCount), c.expected) << Narrow(c.text);
  }
}

// The fault: such a line reads as a number by its share of digits and marks;
// the rule is what tells it apart.
TEST(OpensWithStreetNumber, CatchesLinesThatReadAsNumbers) {
  const char16_t* const kLines[] = {u"4-18-9 Acme-cho,", u"7-29-15 Acme-machi"};
  for (const char16_t* text : kLines) {
    LatinCells f;
    f.Word(text, 10);
    const int n = f.context()->cellCount;
    EXPECT_TRUE(IsNumberLikeRun(f.cells(), 0, n, 29)) << Narrow(text);
    EXPECT_TRUE(OpensWithStreetNumber(f.cells(), 0, n)) << Narrow(text);
  }
}

}  // namespace
}  // namespace engine
