// Tests of the digits put back into the numbers of Chinese addresses.
#include "engine/fields/second_pass/address_unit_numbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadDigitsBeforeNumberUnits, LookAlikeLettersInNumbersBeforeUnitsAreDigits) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"郑州市中原区科技路46f号", 11, "郑州市中原区科技路461号"},
      {u"商务大楼B座19楼f9f7室", 11, "商务大楼B座19楼1917室"},
      {u"财富科技园2f层", 13, "财富科技园21层"},
      {u"金融大楼38S号", 11, "金融大楼385号"},
      {u"时代大厦1O楼", 11, "时代大厦10楼"},
      {u"科技园C座6楼", 11, "科技园C座6楼"},        // the building's letter
      {u"中心A座f号", 11, "中心A座f号"},            // no digit in the run
      {u"东风路811f", 11, "东风路811f"},            // no unit after the run
      {u"Tower B5f室 大厦", 11, "Tower B5f室 大厦"}, // a letter leads the run
      {u"46f号", 10, "46f号"},                      // a company is left as read
      {u"12-3-l Elm Road", 11, "12-3-l Elm Road"},  // Latin: left alone
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadDigitsBeforeNumberUnits, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadDigitsBeforeNumberUnits(nullptr);
}

TEST(ReadBuildingLettersBeforeSeat, ALoneEightOrZeroBefore座IsItsBuildingLetter) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"科技大楼8座16楼", 11, "科技大楼B座16楼"},
      {u"中心0座8层", 13, "中心D座8层"},
      {u"中心B座8层", 11, "中心B座8层"},          // read right
      {u"中心28座", 11, "中心28座"},              // a number of two digits
      {u"中心6座", 11, "中心6座"},                // no letter looks like it
      {u"8座", 11, "8座"},                        // nothing before it
      {u"科技大楼8座16楼", 10, "科技大楼8座16楼"}, // a company is left as read
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadBuildingLettersBeforeSeat, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadBuildingLettersBeforeSeat(nullptr);
}

}  // namespace
}  // namespace engine
