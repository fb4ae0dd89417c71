#include "engine/fields/second_pass/web_line_read_as_number.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Only a reading holding more digits than the longest telephone number, its
// country code with it, is no telephone number; marks and letters are not
// counted.
TEST(WebLineReadAsNumberTest, CountsOnlyDigitsPastFifteen) {
  struct Case {
    std::u16string text;
    bool tooMany;
  };
  const Case cases[] = {
      {u"+86 138 0013 8000", false},
      {u"+44 20 7946 0958 12", false},      // 15 digits
      {u"99 7 5100700001 8109 0", true},    // 18 digits
      {u"1234567890123456", true},          // 16 digits
      {u"www.acme1234567890123.com", false},  // 13 digits among letters
      {u"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoldsTooManyDigitsForPhone(reinterpret_cast<const uint16_t*>(c.text.c_str()),
                                         static_cast<int>(c.text.size())),
              c.tooMany)
        << c.text.size();
  }
  EXPECT_FALSE(HoldsTooManyDigitsForPhone(nullptr, 20));
}

}  // namespace
}  // namespace engine
