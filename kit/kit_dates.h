// The kit's date texts: a plain form "2014/3/7" and a Chinese form
// "2014年3月7日", both of the Gregorian calendar in the device's time zone
// without leading zeros, and their comparison. Dates are seconds since 1970.
//
// Class operations of `globalFunction` (a namespace here).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kit::globalFunction {

// "%d/%d/%d" of the date's year, month and day; nullopt for nullopt.
std::optional<std::string> convertDate2LocalizedString(std::optional<double> date);
// "%d年%d月%d日"; nullopt for nullopt.
std::optional<std::string> convertDate2ChineseDateString(std::optional<double> date);
std::string convertUTC2ENString(uint64_t seconds);
std::string convertUTC2ChineseDateString(uint64_t seconds);

// Midnight of the day a Chinese-form text names; nullopt when it does not
// read as "yyyy年MM月dd日".
std::optional<double> convertChineseDateString2Date(const std::string& text);
// The same as seconds since 1970; 0 when the text does not read.
double convertChineseDataString2UTC(const std::string& text);
// The plain form of the day a Chinese-form text names; nullopt when it does
// not read.
std::optional<std::string> getENDateString(const std::string& text);

// YES when the first date text is later than the second. The Chinese form
// is read when the kit's settings say the user reads Chinese, else the plain
// form; a text that does not match gives NO.
bool compareDataString(const std::string& date1, const std::string& date2);

}  // namespace kit::globalFunction
