// Date-and-time texts of the card service ("yyyy-MM-dd HH:mm:ss", local time)
// and the month windows of the statistics screen.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class TimeUtil {
 public:
  using Date = std::chrono::system_clock::time_point;

  // The current moment as "yyyy-MM-dd HH:mm:ss" in the local time zone.
  static std::string getCurrentTime();

  // `date` as "yyyy-MM-dd HH:mm:ss" in the local time zone (whole seconds).
  static std::string getTargetTime(Date date);

  // The moment a "yyyy-MM-dd HH:mm:ss" local-time text names; nullopt when
  // the text has another shape, names no real date and time, or lies outside
  // the clock's span (about the years 1678 to 2261).
  static std::optional<Date> getTargetDate(std::string_view text);

  // "yyyy-MM-01 00:00:00" of the month `n` months before the month of `date`
  // (n negative: after it), the year carried as needed.
  static std::string newDate(int n, Date date);
};

}  // namespace app
