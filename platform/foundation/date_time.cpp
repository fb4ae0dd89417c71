// Dates, calendars and time zones.
//
//   Now, SetFixedNow, SetDefaultTimeZone, DefaultTimeZoneId,
//   TimeZoneOffsetSeconds, ComponentsOf, DateFromComponents, FormatDate,
//   ParseDate
//
// Notes:
//  1. Every call makes its own ICU calendar or formatter: ICU objects are
//     not safe to share between threads, and these calls are not hot.
//  2. Parsing refuses out-of-range fields: "2014年13月1日" is refused rather
//     than rolled into the next year (ICU's strict mode would also refuse
//     "1" for "dd", so the check compares the numbers written back).
#include "platform/foundation/date_time.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace platform {

namespace {

std::mutex g_clock_mu;
std::optional<double> g_fixed_now;
std::string g_zone;

std::string ZoneId(const std::string& tz) {
  if (!tz.empty()) return tz;
  std::lock_guard<std::mutex> lock(g_clock_mu);
  return g_zone;
}

std::unique_ptr<icu::TimeZone> MakeZone(const std::string& tz) {
  std::string id = ZoneId(tz);
  if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
}

bool KnownZone(const std::string& id) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  icu::UnicodeString got;
  zone->getID(got);
  return got != icu::UnicodeString(u"Etc/Unknown");
}

std::unique_ptr<icu::GregorianCalendar> MakeCalendar(const std::string& tz) {
  UErrorCode status = U_ZERO_ERROR;
  auto cal = std::make_unique<icu::GregorianCalendar>(MakeZone(tz).release(), status);
  if (U_FAILURE(status)) return nullptr;
  return cal;
}

std::string Utf8Of(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// The runs of ASCII digits in `text`, as numbers.
std::vector<long long> NumbersIn(const std::string& text) {
  std::vector<long long> out;
  long long current = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      current = (current < 0 ? 0 : current) * 10 + (c - '0');
      if (current > 1000000000LL) current = 1000000000LL;
    } else if (current >= 0) {
      out.push_back(current);
      current = -1;
    }
  }
  if (current >= 0) out.push_back(current);
  return out;
}

// `text` without its ASCII digits (the literals and names of a date).
std::string NonDigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c < '0' || c > '9') out.push_back(c);
  }
  return out;
}

}  // namespace

double Now() {
  {
    std::lock_guard<std::mutex> lock(g_clock_mu);
    if (g_fixed_now) return *g_fixed_now;
  }
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SetFixedNow(std::optional<double> seconds) {
  std::lock_guard<std::mutex> lock(g_clock_mu);
  g_fixed_now = seconds;
}

bool SetDefaultTimeZone(const std::string& id) {
  if (!id.empty() && !KnownZone(id)) return false;
  std::lock_guard<std::mutex> lock(g_clock_mu);
  g_zone = id;
  return true;
}

std::string DefaultTimeZoneId() {
  std::unique_ptr<icu::TimeZone> zone = MakeZone("");
  icu::UnicodeString id;
  zone->getID(id);
  std::string out;
  id.toUTF8String(out);
  return out;
}

int TimeZoneOffsetSeconds(double date, const std::string& tz) {
  std::unique_ptr<icu::TimeZone> zone = MakeZone(tz);
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  zone->getOffset(date * 1000.0, false, raw, dst, status);
  if (U_FAILURE(status)) return 0;
  return (raw + dst) / 1000;
}

DateComponents ComponentsOf(double date, const std::string& tz) {
  DateComponents c;
  std::unique_ptr<icu::GregorianCalendar> cal = MakeCalendar(tz);
  if (!cal) return c;
  UErrorCode status = U_ZERO_ERROR;
  cal->setTime(date * 1000.0, status);
  c.year = cal->get(UCAL_EXTENDED_YEAR, status);
  c.month = cal->get(UCAL_MONTH, status) + 1;
  c.day = cal->get(UCAL_DATE, status);
  c.hour = cal->get(UCAL_HOUR_OF_DAY, status);
  c.minute = cal->get(UCAL_MINUTE, status);
  c.second = cal->get(UCAL_SECOND, status);
  c.millisecond = cal->get(UCAL_MILLISECOND, status);
  c.weekday = cal->get(UCAL_DAY_OF_WEEK, status);
  if (U_FAILURE(status)) return DateComponents{};
  return c;
}

std::optional<double> DateFromComponents(int year, int month, int day, int hour, int minute, int second,
                                         const std::string& tz) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 60)
    return std::nullopt;
  std::unique_ptr<icu::GregorianCalendar> cal = MakeCalendar(tz);
  if (!cal) return std::nullopt;
  cal->setLenient(false);
  cal->clear();
  cal->set(UCAL_EXTENDED_YEAR, year);
  cal->set(UCAL_MONTH, month - 1);
  cal->set(UCAL_DATE, day);
  cal->set(UCAL_HOUR_OF_DAY, hour);
  cal->set(UCAL_MINUTE, minute);
  cal->set(UCAL_SECOND, second);
  UErrorCode status = U_ZERO_ERROR;
  UDate ms = cal->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return ms / 1000.0;
}

std::string FormatDate(double date, const std::string& pattern, const std::string& tz, const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icu::Locale(locale.c_str()), status);
  if (U_FAILURE(status)) return std::string();
  format.adoptCalendar(MakeCalendar(tz).release());
  icu::UnicodeString text;
  format.format(date * 1000.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<double> ParseDate(const std::string& text, const std::string& pattern, const std::string& tz,
                                const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icu::Locale(locale.c_str()), status);
  if (U_FAILURE(status)) return std::nullopt;
  format.adoptCalendar(MakeCalendar(tz).release());
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition pos(0);
  UDate ms = format.parse(input, pos);
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length() || input.isEmpty()) return std::nullopt;
  // Out-of-range fields ("13" for a month) parse by rolling over and other
  // separators parse leniently; the date written back with the same pattern
  // then carries other numbers or other literals.
  icu::UnicodeString again;
  format.format(ms, again);
  std::string back = Utf8Of(again);
  if (NumbersIn(back) != NumbersIn(text) || NonDigits(back) != NonDigits(text)) return std::nullopt;
  return ms / 1000.0;
}

}  // namespace platform
