/*
 * Checks that a short group left by a misread label is cut from the front of a number, and that
 * real parts of a number stay. The text is cut in place and its length shortened through a
 * pointer, so each row works on its own writable copy. The returned label, the remaining text and
 * the closing 0 are checked together.
 */
#include "engine/fields/second_pass/number_label_misread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A number's text as read, before its marks are settled.
TEST(DropMisreadNumberLabel, DigitsOfAMisreadLabelBeforeAWholeNumberGo) {
  struct Case {
    const char* behaviour;
    std::u16string text;
    MisreadLabel label;
    std::u16string left;
  };
  // Some rows differ in one detail: without the blank after "68p" or "0_1422" the group is kept.
  const Case kCases[] = {
      {"'Fax' read with the X's 'p'", u"68p (021) 5905 3854", MisreadLabel::kFaxMark, u"(021) 5905 3854"},
      {"a label read as two digits", u"77 0411 8894 1884", MisreadLabel::kDigits, u"0411 8894 1884"},
      {"a number without a label", u"(021) 5905 3854", MisreadLabel::kNone, u"(021) 5905 3854"},
      {"a country code before a national number", u"86 10 5762 1965", MisreadLabel::kNone, u"86 10 5762 1965"},
      {"a mobile number's groups", u"138 0105 8817", MisreadLabel::kNone, u"138 0105 8817"},
      {"a group run on into the number", u"68p(021)59053854", MisreadLabel::kNone, u"68p(021)59053854"},
      {"four digits before the number", u"2024 010 5881 7685", MisreadLabel::kNone, u"2024 010 5881 7685"},
      {"a rest too short for a whole number", u"68p 010 5881", MisreadLabel::kNone, u"68p 010 5881"},
      {"a label read with a '_' and five digits", u"0_1422 (031)7260-4418", MisreadLabel::kDigits, u"(031)7260-4418"},
      {"a '_' group of seven digits stays", u"12_34567 (031)7260-4418", MisreadLabel::kNone,
       u"12_34567 (031)7260-4418"},
      {"a '_' group before a rest opening with 6", u"0_1422 (631)7260-4418", MisreadLabel::kNone,
       u"0_1422 (631)7260-4418"},
      {"a '_' group run on into the number", u"0_1422(031)7260-4418", MisreadLabel::kNone, u"0_1422(031)7260-4418"},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> text(c.text.begin(), c.text.end());
    // The closing 0 is not counted in the length.
    text.push_back(0);
    int length = static_cast<int>(c.text.size());
    EXPECT_EQ(DropMisreadNumberLabel(text.data(), &length), c.label) << c.behaviour;
    EXPECT_TRUE(std::u16string(text.begin(), text.begin() + length) == c.left) << c.behaviour;
    // The end mark must move with the cut: "77 0411 8894 1884" shrinks from 17 characters to 14,
    // so the 0 is expected at 14.
    EXPECT_EQ(text[static_cast<size_t>(length)], 0) << c.behaviour;
  }
}

}  // namespace
}  // namespace engine
