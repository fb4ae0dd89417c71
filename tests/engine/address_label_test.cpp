// Tests of the label dropped in front of a Chinese or Latin address.
#include "engine/fields/second_pass/address_label.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ChineseAddressLabelEnd, LabelsAndTheirSeparators) {
  struct Case {
    std::u16string text;
    int end;
  };
  const Case kCases[] = {
      {u"地址:上海市徐汇区", 3},
      {u"地址：上海市徐汇区", 3},
      {u"地址 上海市徐汇区", 3},
      {u"地址上海市徐汇区", 2},     // the label itself needs no separator
      {u"地 址:上海市徐汇区", 4},   // letter-spaced
      {u"蛐址:/上海市徐汇区", 4},   // its first character misread
      {u"地扯: 上海市徐汇区", 4},   // its second character misread
      {u"Add:上海市徐汇区", 4},
      {u"ADD  上海市徐汇区", 5},
      {u"Address: 上海市徐汇区", 9},
      {u"Addr.上海市徐汇区", 5},
      {u"蛐址上海市徐汇区", 0},     // a misread label needs its separator
      {u"地安门大街8号", 0},        // a place name may begin with 地
      {u"上海市徐汇区", 0},
      {u"Ad:上海市徐汇区", 0},      // too short to be the word
      {u"Adds: 上海市徐汇区", 0},
      {u"Add: 12 Elm Road", 0},     // a Latin address keeps its label here
      {u"地址:", 0},                // nothing after it
      {u"", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ChineseAddressLabelEnd(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size())),
              c.end)
        << Utf8(c.text);
  }
  EXPECT_EQ(ChineseAddressLabelEnd(nullptr, 4), 0);
}

TEST(DropChineseAddressLabels, OnlyAddressSlotsLoseTheirLabel) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"地址:重庆市南岸区东风路8号", 11, "重庆市南岸区东风路8号"},
      {u"Add 郑州市金水区人民路24号", 11, "郑州市金水区人民路24号"},
      {u"地址:重庆市南岸区东风路8号", 13, "地址:重庆市南岸区东风路8号"},  // a note is left as read
      {u"地址:重庆市南岸区东风路8号", 10, "地址:重庆市南岸区东风路8号"},
      {u"重庆市南岸区东风路8号", 11, "重庆市南岸区东风路8号"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(DropChineseAddressLabels, c.text, c.code), c.after) << Utf8(c.text);
  }
  DropChineseAddressLabels(nullptr);
}

// A Latin address's label needs its colon or stop: a place's name may begin
// with its letters.
TEST(LatinAddressLabelEnd, TheWordAndItsColonOrStop) {
  struct Case {
    std::u16string text;
    int end;
  };
  const Case kCases[] = {
      {u"Add: 12 Harbour Road, Port Vale", 5},
      {u"Address: Suite 5, 12 Mill Road", 9},
      {u"ADDR. 3-4 Sample-cho", 6},
      {u"Add.Unit 4, 12 Harbour Road", 4},
      {u"Addington Road 12", 0},    // a place's name
      {u"Add 12 Harbour Road", 0},  // no colon or stop
      {u"Ad: 12 Harbour Road", 0},  // too short to be the word
      {u"Add:", 0},                 // nothing after it
      {u"Add: 上海市徐汇区", 0},    // a Chinese address's label is dropped apart
      {u"12 Harbour Road", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LatinAddressLabelEnd(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size())),
              c.end)
        << Utf8(c.text);
  }
  EXPECT_EQ(LatinAddressLabelEnd(nullptr, 4), 0);
}

// The label's colon run into its last letter reads as one more letter; the
// word is the label before a house number, not before a word or as the
// start of "Address", nor without a blank after it.
TEST(LatinAddressLabelEnd, TheColonReadAsALetter) {
  const struct {
    std::u16string text;
    int end;
  } kCases[] = {
      {u"Addz 7-24 Sample, Portvale-shi 623-6645", 5},
      {u"Addf 6-5-18 Sample, Portvale", 5},
      {u"ADDI 12 Harbour Road", 5},
      {u"Adds Harbour Road 12", 0},  // a word after it
      {u"Addr 12 Harbour Road", 0},  // the start of "Address" needs its mark
      {u"Addz7-24 Sample", 0},       // no blank
      {u"Addz ", 0},                 // nothing after it
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LatinAddressLabelEnd(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size())),
              c.end)
        << Utf8(c.text);
  }
}

TEST(DropLatinAddressLabels, OnlyAddressSlotsLoseTheirLabel) {
  EXPECT_EQ(ApplyToFourthSlot(DropLatinAddressLabels, u"Add: 12 Harbour Road, Port Vale", 11), "12 Harbour Road, Port Vale");
  EXPECT_EQ(ApplyToFourthSlot(DropLatinAddressLabels, u"Add: 12 Harbour Road", 13), "Add: 12 Harbour Road");
  DropLatinAddressLabels(nullptr);
}

}  // namespace
}  // namespace engine
