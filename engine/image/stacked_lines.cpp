// Stacked text lines inside a block (see stacked_lines.h).
#include "engine/image/stacked_lines.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Fewest lines that make a stack: two or three lines may be a mark's parts.
constexpr int kMinStackLines = 4;

}  // namespace

int CountProfileLines(const int* profile, int n, int* widest) {
  int thickest = 0, lines = 0;
  int top = 0;
  for (int i = 0; profile != nullptr && i < n; ++i) top = std::max(top, profile[i]);
  if (top > 0) {
    int run = 0;
    for (int i = 0; i < n; ++i) {
      if (3 * profile[i] > top) {
        if (run == 0) ++lines;
        thickest = std::max(thickest, ++run);
      } else {
        run = 0;
      }
    }
  }
  if (widest != nullptr) *widest = thickest;
  return lines;
}

bool HasStackedTextLines(const uint8_t* page, int W, const LayoutBlock& b, bool standing) {
  // The ink of a fitted block lies strictly inside its box.
  const int cols = b.x1 - b.x0 - 1;
  const int rows = b.y1 - b.y0 - 1;
  if (page == nullptr || cols <= 0 || rows <= 0) return false;
  std::vector<int> profile(standing ? cols : rows, 0);
  int ink = 0;
  for (int r = 0; r < rows; ++r) {
    const uint8_t* p = page + static_cast<size_t>(b.y0 + 1 + r) * W + b.x0 + 1;
    for (int c = 0; c < cols; ++c) {
      if (p[c] != 0) continue;
      ++profile[standing ? c : r];
      ++ink;
    }
  }
  // A solid mark or a dark photograph covers much of its box; text does not.
  if (5 * ink > 2 * cols * rows) return false;
  int widest = 0;
  const int lines = CountProfileLines(profile.data(), static_cast<int>(profile.size()), &widest);
  return lines >= kMinStackLines && 2 * widest < static_cast<int>(profile.size());
}

}  // namespace engine
