// Id lists of the sharing requests.
#include "app/data/number_array.h"

namespace app {

// Builds the bracketed list text for numbers or strings: the comma goes in before each element
// except the first, so {3,5,12} gives "[3,5,12]" with no trailing comma.
std::string ParseArray::numberArrayToString(const std::vector<std::int64_t>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(list[i]);
  }
  out += ']';
  return out;
}

std::string ParseArray::numberArrayToString(const std::vector<std::string>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    out += list[i];
  }
  out += ']';
  return out;
}

}  // namespace app
