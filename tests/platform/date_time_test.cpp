/*
 * Checks calendar and clock functions against one fixed instant, midnight of 1 December 2014 in
 * Shanghai. The fixture sets that zone before a test and puts the zone and the clock back
 * afterwards, since both settings outlive the test object. Conversions are tried from timestamp to
 * components or text, and back again.
 */
#include "platform/foundation/date_time.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetDefaultTimeZone("Asia/Shanghai")); }
  void TearDown() override {
    SetDefaultTimeZone("");
    SetFixedNow(std::nullopt);
  }
};

constexpr double kDec1Shanghai = 1417363200;  // 2014-12-01 00:00 +08:00

TEST_F(DateTimeTest, ComponentsInTheDeviceTimeZone) {
  DateComponents c = ComponentsOf(kDec1Shanghai);
  EXPECT_EQ(c.year, 2014);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.weekday, 2);  // a Monday
  // The zone is eight hours ahead of UTC, so local midnight is still 16:00 on 30 November there.
  DateComponents utc = ComponentsOf(kDec1Shanghai, "UTC");
  EXPECT_EQ(utc.day, 30);
  EXPECT_EQ(utc.hour, 16);
  EXPECT_EQ(TimeZoneOffsetSeconds(kDec1Shanghai), 8 * 3600);
  EXPECT_EQ(DefaultTimeZoneId(), "Asia/Shanghai");
}

TEST_F(DateTimeTest, DateFromComponentsIsLocalMidnight) {
  EXPECT_EQ(DateFromComponents(2014, 12, 1), kDec1Shanghai);
  EXPECT_FALSE(DateFromComponents(2014, 13, 1).has_value());
  EXPECT_FALSE(DateFromComponents(2014, 2, 30).has_value());
}

TEST_F(DateTimeTest, FormatAndStrictParse) {
  EXPECT_EQ(FormatDate(kDec1Shanghai, "yyyy年MM月dd日"), "2014年12月01日");
  // 3723 seconds are 3600 + 2 * 60 + 3, hence 01:02:03.
  EXPECT_EQ(FormatDate(kDec1Shanghai + 3723, "yyyy-MM-dd HH:mm:ss"), "2014-12-01 01:02:03");
  struct Case {
    const char* text;
    std::optional<double> date;
  };
  const Case kCases[] = {
      {"2014年12月1日", kDec1Shanghai},
      {"2014年12月01日", kDec1Shanghai},
      {"2014年13月1日", std::nullopt},
      {"2014年12月1日 extra", std::nullopt},
      {"", std::nullopt},
      {"2014/12/1", std::nullopt},
  };
  // A one-digit day satisfies dd, but text left over after the pattern makes the parse fail.
  for (const Case& c : kCases) EXPECT_EQ(ParseDate(c.text, "yyyy年MM月dd日"), c.date) << c.text;
}

TEST_F(DateTimeTest, UnknownZoneIsRefusedAndNowCanBeFixed) {
  EXPECT_FALSE(SetDefaultTimeZone("Mars/Olympus"));
  // A refused zone must leave the earlier one in force.
  EXPECT_EQ(DefaultTimeZoneId(), "Asia/Shanghai");
  SetFixedNow(1425657600.5);
  EXPECT_EQ(Now(), 1425657600.5);
}

}  // namespace
}  // namespace platform
