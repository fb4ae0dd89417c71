// Tests of a line of a Latin address that the first step typed as a
// telephone number.
#include "engine/fields/second_pass/address_line_read_as_phone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

using Line = testsupport::BoxedSlot;

// In these cases a house number opens with two groups of one or two digits, each followed by a
// hyphen, with or without blanks. A longer first or second group, as in 123-45-6789 or
// 03-6725-0456, or a single hyphen, as in 2-24, gives false.
TEST(OpensWithHouseNumberGroups, ThreeShortGroupsAreAHouseNumber) {
  struct Case {
    std::u16string text;
    bool want;
  };
  const Case kCases[] = {
      {u"7-7-308898", true},   {u"8-27-115188", true},   {u"12 - 3 - 45", true},
      {u"03-6725-0456", false}, {u"1-206-487-3764", false}, {u"+1-206-487", false},
      {u"7-28 5050", false},   {u"2-24", false},          {u"123-45-6789", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(OpensWithHouseNumberGroups(reinterpret_cast<const uint16_t*>(c.text.data()),
                                         static_cast<int>(c.text.size())),
              c.want)
        << Utf8(c.text);
  }
}

// The p of 34p80 follows a digit and resembles none, so it counts. An O may be a misread 0, x12
// and ext 6 mark an extension, and Tel stands before the number, so none of these count.
TEST(HoldsWordLetterAmongDigits, ALetterNoDigitLooksLikeComesFromAWord) {
  struct Case {
    std::u16string text;
    bool want;
  };
  const Case kCases[] = {
      {u"5842376111 34p80", true}, {u"08-56982- 1714 18p861", true}, {u"35321071p", true},
      {u"03-3972-8782", false},    {u"555-1234 ext 6", false},        {u"555-1234 x12", false},
      {u"03-3972-8O82", false},    {u"Tel 03-3972-8782", false},      {u"+81(6)6381-2863", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(HoldsWordLetterAmongDigits(reinterpret_cast<const uint16_t*>(c.text.data()),
                                         static_cast<int>(c.text.size())),
              c.want)
        << Utf8(c.text);
  }
}

// Boxes 30 rows high: the address on rows 100..129, a line just above it and
// one far above it.
constexpr SlotRect kAddress{100, 100, 400, 30};
// Rows grow upwards here: this box takes rows 138..167, leaving 8 free rows over the address,
// while the far one leaves 170.
constexpr SlotRect kJustAbove{100, 138, 200, 30};
constexpr SlotRect kFarAbove{100, 300, 200, 30};

// A line coded 3 or 5 becomes 13 whether it lies over or under the address. The cases that keep 3
// each lack one condition: the groups, the nearness, the missing label or the Latin address.
TEST(TypeAddressLinesReadAsPhones, AnAddressLineAgainstTheAddressIsANote) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    int labelled;  // the slot with a number label read before it, or -1
    int want;      // the first line's code afterwards
  };
  const Case kCases[] = {
      {"house number over the address", {{u"7-7-308898", 3, kJustAbove}, {u"Sample-ku, Sendai", 11, kAddress}}, -1, 13},
      {"under it, as a fax", {{u"8-27-115188", 5, kAddress}, {u"Sample-ku", 11, kJustAbove}}, -1, 13},
      {"the post code's line", {{u"5842376111 34p80", 3, kAddress}, {u"1-27 Sample-cho", 11, kJustAbove}}, -1, 13},
      {"a phone number's groups", {{u"03-6725-0456", 3, kJustAbove}, {u"Sample-ku", 11, kAddress}}, -1, 3},
      {"away from the address", {{u"7-7-308898", 3, kFarAbove}, {u"Sample-ku", 11, kAddress}}, -1, 3},
      {"a label read before it", {{u"7-7-308898", 3, kJustAbove}, {u"Sample-ku", 11, kAddress}}, 3, 3},
      {"a Chinese address", {{u"7-7-308898", 3, kJustAbove}, {u"北京市朝阳区", 11, kAddress}}, -1, 3},
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    testsupport::FillBoxedSlots(r.get(), c.lines);
    // The label must be in place before the call; without it this line would turn into 13 like the
    // first case.
    if (c.labelled >= 0) r->numberLabel[c.labelled] = kHintLandline;
    TypeAddressLinesReadAsPhones(r.get());
    EXPECT_EQ(r->FieldCode[3], c.want) << c.name;
  }
  TypeAddressLinesReadAsPhones(nullptr);
}

TEST(TypeAddressLinesReadAsPhones, TheLineIsReadAgainToItsSlotsEnd) {
  auto r = std::make_unique<RecognitionResult>();
  testsupport::FillBoxedSlots(r.get(), {{u"7-7-308898", 3, SlotRect{100, 138, 300, 30}}, {u"Sample-ku", 11, kAddress}});
  TypeAddressLinesReadAsPhones(r.get());
  // The text has ten characters, so index 9 is the last box. The slot starts at column 100 and is
  // 300 wide, so that box must end at 400.
  const SlotRect& last = r->charRect[3][9];
  EXPECT_EQ(last.x + last.w, 400);
}

}  // namespace
}  // namespace engine
