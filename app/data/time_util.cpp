// Date-and-time texts of the card service.
//
// Notes:
//  1. Local time follows the process's time zone (TZ); the C library reads it
//     afresh on every call through tzset(), so nothing is cached here.
//  2. Reading is strict: exactly four-digit year, two-digit month, day, hour,
//     minute and second with the separators in place, and the fields must name
//     a real date (no 31 April, no hour 24).
//  3. newDate counts months on one scale (year * 12 + month), which gives the
//     same result as carrying the year once for shifts of -11..11 and stays
//     right for any other shift.
#include "app/data/time_util.h"

#include <cstdio>
#include <ctime>

namespace app {
namespace {

std::string FormatLocal(const std::tm& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buffer;
}

bool ReadDigits(std::string_view text, size_t from, size_t count, int* out) {
  int v = 0;
  for (size_t i = from; i < from + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + ((month == 2 && leap) ? 1 : 0);
}

}  // namespace

std::string TimeUtil::getCurrentTime() { return getTargetTime(std::chrono::system_clock::now()); }

std::string TimeUtil::getTargetTime(Date date) {
  tzset();
  std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(date));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::string();
  return FormatLocal(local);
}

std::optional<TimeUtil::Date> TimeUtil::getTargetDate(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, 0, 4, &year) || !ReadDigits(text, 5, 2, &month) ||
      !ReadDigits(text, 8, 2, &day) || !ReadDigits(text, 11, 2, &hour) ||
      !ReadDigits(text, 14, 2, &minute) || !ReadDigits(text, 17, 2, &second)) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  tzset();
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // let the time zone decide summer time
  std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) {
    return std::nullopt;
  }
  // The clock counts nanoseconds in 64 bits: a moment outside its span (about
  // the years 1678 to 2261) would overflow the conversion.
  constexpr std::time_t kClockSpan =
      std::chrono::duration_cast<std::chrono::seconds>(Date::duration::max()).count();
  if (seconds > kClockSpan || seconds < -kClockSpan) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

std::string TimeUtil::newDate(int n, Date date) {
  std::string text = getTargetTime(date);
  int year = 0, month = 0;
  if (text.size() < 7 || !ReadDigits(text, 0, 4, &year) || !ReadDigits(text, 5, 2, &month)) {
    return std::string();
  }
  long long months = static_cast<long long>(year) * 12 + (month - 1) - n;
  long long newYear = months >= 0 ? months / 12 : -((-months + 11) / 12);
  int newMonth = static_cast<int>(months - newYear * 12) + 1;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-01 00:00:00", newYear, newMonth);
  return buffer;
}

}  // namespace app
