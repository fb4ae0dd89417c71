// The kit's date texts.
#include "kit/kit_dates.h"

#include <string>

#include "kit/global_resource.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/regex.h"

namespace kit::globalFunction {

namespace {

constexpr const char* kChinesePattern = "yyyy年MM月dd日";

std::string PlainForm(double date) {
  const platform::DateComponents c = platform::ComponentsOf(date);
  return std::to_string(c.year) + "/" + std::to_string(c.month) + "/" + std::to_string(c.day);
}

std::string ChineseForm(double date) {
  const platform::DateComponents c = platform::ComponentsOf(date);
  return std::to_string(c.year) + "年" + std::to_string(c.month) + "月" + std::to_string(c.day) + "日";
}

// Year, month and day of the first match of a date pattern; false when the
// text does not match. The numbers have at most four digits.
bool ReadDate(const platform::Regex& pattern, const std::string& text, int out[3]) {
  std::optional<platform::RegexMatch> match = pattern.firstMatch(text);
  // Group 0 is the whole match, so a pattern with three captures gives four groups and the numbers
  // start at index 1.
  if (!match || match->groups.size() != 4) return false;
  // std::stoi throws on text that is not a number or is too large. The patterns capture only one
  // to four digits, which rules both out; a changed pattern must keep to that.
  for (int i = 0; i < 3; ++i) out[i] = std::stoi(match->groups[i + 1]);
  return true;
}

}  // namespace

std::optional<std::string> convertDate2LocalizedString(std::optional<double> date) {
  if (!date) return std::nullopt;
  return PlainForm(*date);
}

std::optional<std::string> convertDate2ChineseDateString(std::optional<double> date) {
  if (!date) return std::nullopt;
  return ChineseForm(*date);
}

// The conversion to double is exact up to 2^53 seconds.
std::string convertUTC2ENString(uint64_t seconds) { return PlainForm(static_cast<double>(seconds)); }

std::string convertUTC2ChineseDateString(uint64_t seconds) { return ChineseForm(static_cast<double>(seconds)); }

std::optional<double> convertChineseDateString2Date(const std::string& text) {
  return platform::ParseDate(text, kChinesePattern, "", "zh_CN");
}

double convertChineseDataString2UTC(const std::string& text) {
  // 0 is also a real moment, the start of 1970. A caller that has to tell it from unreadable text
  // should use convertChineseDateString2Date.
  return convertChineseDateString2Date(text).value_or(0);
}

std::optional<std::string> getENDateString(const std::string& text) {
  // An unreadable text gives nullopt in the first step, and the second step passes it on.
  return convertDate2LocalizedString(convertChineseDateString2Date(text));
}

bool compareDataString(const std::string& date1, const std::string& date2) {
  const bool chinese = globalResource::shareInstance()->chineseLocalization();
  // Both texts are read with the one pattern the setting selects, so a plain-form text gives false
  // while Chinese is selected. The pattern is not anchored; a date inside a longer text is found
  // too.
  const char* pattern = chinese ? "([0-9]{4})年([0-9]{1,2})月([0-9]{1,2})日" : "([0-9]{4})/([0-9]{1,2})/([0-9]{1,2})";
  std::optional<platform::Regex> regex = platform::Regex::Compile(pattern);
  if (!regex) {
    platform::DebugLog("exception happens");
    return false;
  }
  int a[3], b[3];
  if (!ReadDate(*regex, date1, a) || !ReadDate(*regex, date2, b)) return false;
  for (int i = 0; i < 3; ++i) {
    // The first field that differs decides: for 2014/3/7 against 2014/2/28 the years tie, 3 > 2
    // gives true and the days are not compared. Comparing numbers puts month 10 after month 9,
    // which comparing text would not.
    if (a[i] != b[i]) return a[i] > b[i];
  }
  // All three fields are equal, and the same day is not later.
  return false;
}

}  // namespace kit::globalFunction
