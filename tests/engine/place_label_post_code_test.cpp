#include "engine/fields/classify/place_label_post_code.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

// A place's name whose last letter was read as a colon, before a post code,
// is no labelled number; a number's label, or a telephone number, stays one.
TEST(ReadsAsPlaceBeforePostCode, Cases) {
  struct Case {
    std::u16string text;
    bool expected;
  };
  const Case kCases[] = {
      {u"ikosh Cit: 289 - 1310 \n", true},  // blanks beside the hyphen, the word's closing unit
      {u"Sampleton: 349246", true},         // six digits
      {u"Ha8u Ciw : 765-7406", true},       // a letter read as a digit in the name
      {u"Portvale: 90210", true},           // five digits
      {u"Tel: 289-1310", false},            // a number's label
      {u"Mobile: 289-1310", false},
      {u"Office: 03-1234-5678", false},     // a whole telephone number
      {u"Main: 555 1234", false},           // two runs, no hyphen
      {u"Sampleton: 3491246", false},       // seven digits
      {u"Sampleton 289-1310", false},       // no colon: left to the place rules
      {u"Abc: 349246", false},              // three letters: no place's name
      {u"Sampleton: +81 349246", false},    // a '+' after the colon
  };
  for (const Case& c : kCases) {
    const auto* t = reinterpret_cast<const uint16_t*>(c.text.data());
    EXPECT_EQ(ReadsAsPlaceBeforePostCode(t, static_cast<int>(c.text.size())), c.expected) << Utf8(c.text);
  }
}

}  // namespace
}  // namespace engine
