// ink_channel.cpp: the colour channel that parts print from a coloured card.
//
//   ChooseInkChannel()  the luma or one channel, by the paper's saturation and
//                       the print's spread below it

#include "engine/image/ink_channel.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

constexpr int kGridCols = 96, kGridRows = 72;
constexpr int kPaperSpanFloor = 64;     // paper channels' span below which the luma stays
constexpr int kDarkShare = 25;          // the darkest 1/25 (4 %) of samples are the print
constexpr int kGainNum = 8, kGainDen = 5;  // a channel must spread 1.6 times the luma

// The luma of a sample, as the photo's grey conversion weighs it.
int LumaOf(const uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

// Mean of the darkest n of values (sorted in place far enough).
int MeanOfDarkest(std::vector<int>* values, size_t n) {
  std::nth_element(values->begin(), values->begin() + static_cast<long>(n - 1), values->end());
  long sum = 0;
  for (size_t i = 0; i < n; ++i) sum += (*values)[i];
  return static_cast<int>(sum / static_cast<long>(n));
}

}  // namespace

int ChooseInkChannel(const ColourWindow& w) {
  if (w.pixels == nullptr || w.x1 <= w.x0 || w.y1 <= w.y0 || (w.bytesPerPixel != 3 && w.bytesPerPixel != 4)) {
    return -1;
  }
  const int cols = std::min(kGridCols, w.x1 - w.x0), rows = std::min(kGridRows, w.y1 - w.y0);
  // Samples: the luma and the three channels of each grid point.
  std::array<std::vector<int>, 4> levels;
  for (int gy = 0; gy < rows; ++gy) {
    const int y = w.y0 + static_cast<int>((static_cast<long>(2 * gy + 1) * (w.y1 - w.y0)) / (2 * rows));
    for (int gx = 0; gx < cols; ++gx) {
      const int x = w.x0 + static_cast<int>((static_cast<long>(2 * gx + 1) * (w.x1 - w.x0)) / (2 * cols));
      const uint8_t* p = w.pixels + static_cast<size_t>(y) * w.stride + static_cast<size_t>(x) * w.bytesPerPixel;
      levels[0].push_back(LumaOf(p));
      for (int c = 0; c < 3; ++c) levels[c + 1].push_back(p[c]);
    }
  }
  const size_t n = levels[0].size();
  if (n < 100) return -1;
  // Note 1: the paper is the samples at or above the median luma.
  std::vector<int> sorted = levels[0];
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(n / 2), sorted.end());
  const int median = sorted[n / 2];
  std::array<long, 4> paperSum{};
  long paperCount = 0;
  for (size_t i = 0; i < n; ++i) {
    if (levels[0][i] < median) continue;
    for (int k = 0; k < 4; ++k) paperSum[k] += levels[k][i];
    ++paperCount;
  }
  std::array<int, 4> paper{};
  for (int k = 0; k < 4; ++k) paper[k] = static_cast<int>(paperSum[k] / paperCount);
  // Note 2: a paper of little colour keeps the luma.
  const int span = std::max({paper[1], paper[2], paper[3]}) - std::min({paper[1], paper[2], paper[3]});
  if (span < kPaperSpanFloor) return -1;
  // Note 3: each projection's spread between paper and print.
  const size_t dark = std::max<size_t>(1, n / kDarkShare);
  std::array<int, 4> spread{};
  for (int k = 0; k < 4; ++k) spread[k] = paper[k] - MeanOfDarkest(&levels[k], dark);
  int best = 1;
  for (int k = 2; k < 4; ++k) {
    if (spread[k] > spread[best]) best = k;
  }
  if (spread[best] * kGainDen < std::max(spread[0], 1) * kGainNum) return -1;
  return best - 1;
}

}  // namespace engine
