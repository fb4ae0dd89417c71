// blank_preview.cpp: the spread of a preview's block means.

#include "cli/lib/blank_preview.h"

#include <algorithm>

namespace cardscan {

/*
 * PreviewBlockSpread
 * Notes:
 *   1. Block means average the grain of a surface away, so only what covers
 *      part of a block or differs from block to block (an edge, a stroke, a
 *      shadow) spreads them.
 *   2. Edge blocks narrower than 8 pixels are left out.
 */
int PreviewBlockSpread(const std::vector<uint8_t>& preview, int cols, int rows) {
  constexpr int kBlock = 8;
  if (cols < kBlock || rows < kBlock || preview.size() != static_cast<size_t>(cols) * rows * 3) return 255;
  const int blockCols = cols / kBlock, blockRows = rows / kBlock;
  std::vector<uint32_t> sums(static_cast<size_t>(blockCols) * 3);
  int lowest[3] = {255, 255, 255}, highest[3] = {0, 0, 0};
  for (int by = 0; by < blockRows; ++by) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
      const uint8_t* row = preview.data() + static_cast<size_t>(y) * cols * 3;
      for (int bx = 0; bx < blockCols; ++bx) {
        const uint8_t* p = row + bx * kBlock * 3;
        uint32_t* s = sums.data() + bx * 3;
        for (int x = 0; x < kBlock; ++x) {
          s[0] += p[3 * x];
          s[1] += p[3 * x + 1];
          s[2] += p[3 * x + 2];
        }
      }
    }
    for (int bx = 0; bx < blockCols; ++bx) {
      for (int c = 0; c < 3; ++c) {
        const int mean = static_cast<int>(sums[bx * 3 + c] / (kBlock * kBlock));
        lowest[c] = std::min(lowest[c], mean);
        highest[c] = std::max(highest[c], mean);
      }
    }
  }
  return std::max({highest[0] - lowest[0], highest[1] - lowest[1], highest[2] - lowest[2]});
}

}  // namespace cardscan
