/*
 * Checks the conversion between the service's date texts and clock time points, the month shift
 * built on it, and the writing of number lists. Date texts are read and written in local time, so
 * tests with fixed expectations first create a FixedZone, which must outlive the calls it covers.
 * DateOf then supplies the time points.
 */
#include "app/data/time_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/data/number_array.h"

namespace app {
namespace {

// Fixes the local time zone for the duration of a test.
class FixedZone {
 public:
  explicit FixedZone(const char* zone) {
    const char* old = std::getenv("TZ");
    // The value is copied because the pointer from getenv may stop being valid once setenv changes
    // the variable.
    if (old) saved_ = old;
    had_ = old != nullptr;
    setenv("TZ", zone, 1);
    // The C library takes up the changed TZ here; without this call some conversions could go on
    // using the earlier zone.
    tzset();
  }
  ~FixedZone() {
    // had_ separates a TZ that was set to an empty text from one that was not set at all.
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TimeUtil::Date DateOf(const char* text) {
  std::optional<TimeUtil::Date> d = TimeUtil::getTargetDate(text);
  // ASSERT_TRUE needs a function returning void, so a bad text is recorded as a failure and the
  // epoch is returned to let the test go on.
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(TimeUtil::Date{});
}

TEST(TimeUtilTest, NewDateGivesFirstOfShiftedMonth) {
  FixedZone zone("Asia/Shanghai");
  struct Case {
    int n;
    const char* date;
    const char* expected;
  };
  // A positive n goes back in time and a negative one forward: 6 from March 2015 gives September
  // 2014. The risky cases land on a year's edge: June plus 6 must stay December 2015, and December
  // 2015 plus 13 is January 2017.
  const Case kCases[] = {
      {6, "2015-03-15 10:20:30", "2014-09-01 00:00:00"},
      {-6, "2014-09-30 23:59:59", "2015-03-01 00:00:00"},
      {6, "2015-07-01 00:00:00", "2015-01-01 00:00:00"},
      {6, "2015-05-20 12:00:00", "2014-11-01 00:00:00"},
      {0, "2015-05-20 12:00:00", "2015-05-01 00:00:00"},
      {-6, "2015-06-10 08:00:00", "2015-12-01 00:00:00"},
      {11, "2015-01-10 08:00:00", "2014-02-01 00:00:00"},
      {-11, "2015-12-10 08:00:00", "2016-11-01 00:00:00"},
      {24, "2015-03-10 08:00:00", "2013-03-01 00:00:00"},
      {-13, "2015-12-10 08:00:00", "2017-01-01 00:00:00"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TimeUtil::newDate(c.n, DateOf(c.date)), c.expected) << c.n << " " << c.date;
  }
}

TEST(TimeUtilTest, ReadingAndWritingRoundTrip) {
  FixedZone zone("Asia/Shanghai");
  EXPECT_EQ(TimeUtil::getTargetTime(DateOf("2015-03-07 08:05:00")), "2015-03-07 08:05:00");
  // 2015-03-07 00:05:00 UTC is 08:05 in Shanghai.
  std::time_t utc = 1425686700;
  EXPECT_EQ(TimeUtil::getTargetTime(std::chrono::system_clock::from_time_t(utc)),
            "2015-03-07 08:05:00");
}

TEST(TimeUtilTest, LocalTimeFollowsTheZone) {
  std::time_t utc = 1425686700;  // 2015-03-07 00:05:00 UTC
  {
    FixedZone zone("UTC");
    EXPECT_EQ(TimeUtil::getTargetTime(std::chrono::system_clock::from_time_t(utc)),
              "2015-03-07 00:05:00");
  }
  {
    FixedZone zone("America/New_York");
    // New York is five hours behind UTC on this day, so the date changes too.
    EXPECT_EQ(TimeUtil::getTargetTime(std::chrono::system_clock::from_time_t(utc)),
              "2015-03-06 19:05:00");
  }
}

TEST(TimeUtilTest, ReadingRefusesOtherShapes) {
  FixedZone zone("UTC");
  // Shape alone is not enough: April 31 has the right form but must be refused, not rolled over to
  // May 1.
  const char* kRefused[] = {"2015-03-07",          "2015-03-07 08:05",    "2015-3-07 08:05:00",
                            "2015-03-07T08:05:00", "2015-13-07 08:05:00", "2015-04-31 08:05:00",
                            "2015-03-07 24:00:00", "2015-03-07 08:60:00", " 2015-03-07 08:05:00",
                            "２０１５-03-07 08:05:00", "",
                            // Outside the clock's span of 64-bit nanoseconds.
                            "1007-01-01 10:00:00", "9999-12-31 23:59:59", "0001-01-01 00:00:00"};
  for (const char* text : kRefused) {
    EXPECT_FALSE(TimeUtil::getTargetDate(text).has_value()) << text;
  }
}

TEST(TimeUtilTest, ReadingKeepsDatesWithinTheClocksSpan) {
  FixedZone zone("UTC");
  EXPECT_EQ(TimeUtil::getTargetTime(DateOf("1700-01-01 00:00:00")), "1700-01-01 00:00:00");
  EXPECT_EQ(TimeUtil::getTargetTime(DateOf("2250-12-31 23:59:59")), "2250-12-31 23:59:59");
}

TEST(TimeUtilTest, CurrentTimeHasTheServiceShape) {
  std::string now = TimeUtil::getCurrentTime();
  ASSERT_EQ(now.size(), 19u);
  EXPECT_TRUE(TimeUtil::getTargetDate(now).has_value()) << now;
}

TEST(NumberArrayTest, WritesIdLists) {
  struct Case {
    std::vector<std::int64_t> list;
    const char* expected;
  };
  const Case kCases[] = {{{3, 5, 12}, "[3,5,12]"}, {{9}, "[9]"}, {{}, "[]"}, {{-1, 0}, "[-1,0]"}};
  for (const Case& c : kCases) EXPECT_EQ(ParseArray::numberArrayToString(c.list), c.expected);
  // Texts are joined without quotes, so the result need not be valid JSON.
  EXPECT_EQ(ParseArray::numberArrayToString(std::vector<std::string>{"a", "7"}), "[a,7]");
}

}  // namespace
}  // namespace app
