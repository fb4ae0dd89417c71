// Id lists of the sharing requests: "[3,5,12]", "[]" for an empty list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class ParseArray {
 public:
  // "[", each number's decimal text joined by ",", "]"; "[]" when empty.
  static std::string numberArrayToString(const std::vector<std::int64_t>& list);
  // The same with text elements, written unchanged.
  static std::string numberArrayToString(const std::vector<std::string>& list);
};

}  // namespace app
