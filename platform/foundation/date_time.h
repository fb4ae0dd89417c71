// Dates, calendars and time zones over ICU. A date is a double: seconds
// since 1970-01-01 00:00 UTC. Calendar work is Gregorian.
//
// The device's time zone is the one chosen by SetDefaultTimeZone, else the
// environment's (TZ or the system setting). The current time can be fixed
// for tests with SetFixedNow.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The current time (the fixed time when one is set).
double Now();
void SetFixedNow(std::optional<double> seconds);

// Chooses the device's time zone by identifier ("Asia/Shanghai"); empty
// returns to the environment's. Returns false for an unknown identifier.
bool SetDefaultTimeZone(const std::string& id);
std::string DefaultTimeZoneId();

// Offset from UTC in seconds of zone `tz` (empty: the device's) at `date`.
int TimeZoneOffsetSeconds(double date, const std::string& tz = "");

struct DateComponents {
  int year = 0, month = 0, day = 0;  // month 1..12
  int hour = 0, minute = 0, second = 0;
  int weekday = 0;  // 1 Sunday .. 7 Saturday
  int millisecond = 0;
};

// The calendar fields of `date` in zone `tz` (empty: the device's).
DateComponents ComponentsOf(double date, const std::string& tz = "");

// The date of the given local time in zone `tz`; nullopt for fields out
// of range (month 13, day 32, ...).
std::optional<double> DateFromComponents(int year, int month, int day, int hour = 0, int minute = 0,
                                         int second = 0, const std::string& tz = "");

// Formats `date` with an ICU date pattern ("yyyy-MM-dd HH:mm:ss",
// "yyyy年MM月dd日") in zone `tz` and locale `locale`. Empty text for a
// pattern ICU refuses.
std::string FormatDate(double date, const std::string& pattern, const std::string& tz = "",
                       const std::string& locale = "en_US_POSIX");

// Parses `text` with a pattern, strictly: the whole text must be read and
// fields must be in range. Fields the pattern lacks take the values of
// 1970-01-01 00:00:00 in zone `tz`.
std::optional<double> ParseDate(const std::string& text, const std::string& pattern, const std::string& tz = "",
                                const std::string& locale = "en_US_POSIX");

}  // namespace platform
