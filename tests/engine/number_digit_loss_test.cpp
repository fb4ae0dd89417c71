// Tests of a number's clean first reading kept against a second reading that
// loses digits of it.
#include "engine/fields/second_pass/number_digit_loss.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

bool Loses(const std::u16string& first, const std::u16string& second) {
  return SecondReadingLosesDigits(reinterpret_cast<const uint16_t*>(first.data()), static_cast<int>(first.size()),
                                  reinterpret_cast<const uint16_t*>(second.data()), static_cast<int>(second.size()));
}

TEST(SecondReadingLosesDigits, AWholeMainlandNumberReadCleanStands) {
  struct Case {
    const char* what;
    std::u16string first, second;
    bool want;
  };
  const Case kCases[] = {
      {"two digits run into a mark", u"+86 571 645 3064", u"+86571645 8", true},
      {"a mobile one digit short", u"17800115629", u"1780015629", true},
      {"a landline with its area code in brackets", u"(0574) 6453 3064", u"0574-645364", true},
      {"as many digits: a misread digit is no loss", u"(022) 5888 7536", u"022-58887538", false},
      {"a label read as digits, dropped from the front", u"77 (029) 5905 3854", u"029-59053854", false},
      {"a digit too many for a two-digit area code", u"023 1907 44504", u"023-90744504", false},
      {"letters in the first reading", u"Tel 0571 4537 4058", u"0571-4537405", false},
      {"too few digits for a whole number", u"4537 4058", u"453 4058", false},
      {"too few digits for its area code", u"03 7248 3639", u"037248369", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(Loses(c.first, c.second), c.want) << c.what;
  EXPECT_FALSE(SecondReadingLosesDigits(nullptr, 0, nullptr, 0));
}

}  // namespace
}  // namespace engine
