// The median of a list of whole numbers, shared by the measuring steps.
//
//   int  MedianOf()

#ifndef ENGINE_CORE_MEDIAN_H_
#define ENGINE_CORE_MEDIAN_H_

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The upper median of v (the element at index size / 2 once sorted), or 0
// when v is empty.
inline int MedianOf(std::vector<int> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

}  // namespace engine

#endif  // ENGINE_CORE_MEDIAN_H_
