// Tests of a telephone number after a short label taken for a web one.
#include "engine/fields/classify/number_after_web_label.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

bool Reads(const std::u16string& text) {
  // char16_t and uint16_t are distinct types of equal width, hence the cast; the range passed is
  // the whole string.
  return NumberAfterWebLabel(reinterpret_cast<const uint16_t*>(text.data()), 0, static_cast<int>(text.size()));
}

TEST(NumberAfterWebLabel, AShortLabelAndANumberAloneIsANumber) {
  struct Case {
    const char* what;
    std::u16string text;
    bool number;
  };
  // The digit limit is pinned from both sides, seven passing and six failing. The label limit is
  // not: three letters pass and the seven of "Website" fail, so a change to a limit in between
  // would go unnoticed here.
  const Case kCases[] = {
      {"an M read as W before an international mobile", u"W: 81  70 4120 6930 ", true},
      {"marks and brackets among the digits", u"W : +81 (0)90-1234-5678", true},
      {"three letters, MOB misread", u"WOB: 90 1234 5678", true},
      {"seven digits, the least", u"W: 123 4567", true},
      {"a web address after its label", u"W: www.sample.com", false},
      {"an e-mail address after its label", u"E: info@sample.com", false},
      {"a letter among the digits", u"W: 81 70 41a0 6930", false},
      {"six digits, too few for a number", u"W: 123 456", false},
      {"a long label read right stays an address's", u"Website: 81 70 4120 6930", false},
      {"no colon closes the label", u"W 81 70 4120 6930", false},
      {"a digit inside the label", u"W8: 81 70 4120 6930", false},
      {"no label at all", u": 81 70 4120 6930", false},
      {"a label outside Latin", u"\u7f51: 81 70 4120 6930", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(Reads(c.text), c.number) << c.what;
}

TEST(NumberAfterWebLabel, NullOrEmptyIsNoNumber) {
  // The range is not empty, so the null pointer alone must give false.
  EXPECT_FALSE(NumberAfterWebLabel(nullptr, 0, 10));
  const std::u16string text = u"W: 81 70 4120 6930";
  // Here the text is a real number after a label, but start and end are both 5, which leaves
  // nothing to read.
  EXPECT_FALSE(NumberAfterWebLabel(reinterpret_cast<const uint16_t*>(text.data()), 5, 5));
}

}  // namespace
}  // namespace engine
