// The boxes of a second reading's units.
//
//   void PlaceReadingOnBoxes()

#include "engine/fields/second_pass/reading_boxes.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

bool SameUnit(uint16_t a, uint16_t b) { return ToLowerLatin(a) == ToLowerLatin(b); }

// Two units the reader takes one for the other: look-alike letters and
// digits ("l" and "I", "O" and "0"), or two marks or blanks (a speck read as
// a blank, a comma as a stop).
bool LookAlike(uint16_t a, uint16_t b) {
  const auto mark = [](uint16_t c) { return c < 0x80 && !IsLatinOrDigit(c); };
  if (mark(a) && mark(b)) return true;
  if (IsThinStrokeChar(a) && IsThinStrokeChar(b)) return true;
  return LetterAsDigit(a) == LetterAsDigit(b) || ToLowerLatin(DigitAsLetter(a)) == ToLowerLatin(DigitAsLetter(b));
}

// The cost of aligning a with b (note 1): agreeing units nothing, look-alikes
// less than a unit dropped, others more, less than one dropped and one added.
constexpr int kDropCost = 2;
int ChangeCost(uint16_t a, uint16_t b) { return SameUnit(a, b) ? 0 : LookAlike(a, b) ? 1 : 3; }

// Pairs (first-pass index, reading index) of the units that agree, in
// order, along an alignment of the fewest units changed, dropped or added.
std::vector<std::pair<int, int>> AgreeingUnits(const uint16_t* first, int m, const uint16_t* output, int n) {
  const int w = n + 1;
  std::vector<int> cost(static_cast<size_t>(m + 1) * w);
  for (int i = 0; i <= m; ++i) {
    for (int j = 0; j <= n; ++j) {
      int c = (i + j) * kDropCost;
      if (i > 0 && j > 0) {
        const int diagonal = cost[(i - 1) * w + j - 1] + ChangeCost(first[i - 1], output[j - 1]);
        c = std::min({diagonal, cost[(i - 1) * w + j] + kDropCost, cost[i * w + j - 1] + kDropCost});
      }
      cost[i * w + j] = c;
    }
  }
  std::vector<std::pair<int, int>> agree;
  int i = m, j = n;
  while (i > 0 && j > 0) {
    const int c = cost[i * w + j];
    if (c == cost[(i - 1) * w + j - 1] + ChangeCost(first[i - 1], output[j - 1])) {
      if (SameUnit(first[i - 1], output[j - 1])) agree.push_back({i - 1, j - 1});
      --i;
      --j;
    } else if (c == cost[(i - 1) * w + j] + kDropCost) {
      --i;
    } else {
      --j;
    }
  }
  std::reverse(agree.begin(), agree.end());
  return agree;
}

// A box over ink: a blank the first pass set has no width or no height.
bool HasInk(const int32_t* box) { return box[2] > 0 && box[3] > 0; }

// Units from..to of output (to excluded) share the extent x0..x1, y0..y1 in
// equal parts along the line.
void Share(int32_t (*placed)[4], int from, int to, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  const int count = to - from;
  const int64_t width = std::max<int64_t>(0, static_cast<int64_t>(x1) - x0);
  for (int k = 0; k < count; ++k) {
    const int64_t a = x0 + width * k / count;
    const int64_t b = x0 + width * (k + 1) / count;
    int32_t* box = placed[from + k];
    box[0] = static_cast<int32_t>(a);
    box[1] = y0;
    box[2] = static_cast<int32_t>(b - a);
    box[3] = y1 - y0;
  }
}

// Places output units from..to (to excluded), read between the agreeing
// first-pass units before and after (first-pass units lo..hi, hi excluded,
// lie between them).
void PlaceBetween(const int32_t (*boxes)[4], int m, int lo, int hi, int32_t (*placed)[4], int from, int to) {
  if (from >= to) return;
  if (to - from == hi - lo && to - from > 1) {  // as many units as the first pass read there: one each
    for (int k = 0; k < to - from; ++k) PlaceBetween(boxes, m, lo + k, lo + k + 1, placed, from + k, from + k + 1);
    return;
  }
  bool any = false;
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (int i = lo; i < hi; ++i) {
    const int32_t* b = boxes[i];
    if (!HasInk(b)) continue;
    x0 = any ? std::min<int64_t>(x0, b[0]) : b[0];
    x1 = any ? std::max<int64_t>(x1, static_cast<int64_t>(b[0]) + b[2]) : static_cast<int64_t>(b[0]) + b[2];
    y0 = any ? std::min<int64_t>(y0, b[1]) : b[1];
    y1 = any ? std::max<int64_t>(y1, static_cast<int64_t>(b[1]) + b[3]) : static_cast<int64_t>(b[1]) + b[3];
    any = true;
  }
  if (any) {
    Share(placed, from, to, static_cast<int32_t>(x0), static_cast<int32_t>(x1), static_cast<int32_t>(y0),
          static_cast<int32_t>(y1));
    return;
  }
  // note 3: the blank between the nearest boxes over ink on either side
  int left = lo - 1;
  while (left >= 0 && !HasInk(boxes[left])) --left;
  int right = hi;
  while (right < m && !HasInk(boxes[right])) ++right;
  const int32_t* side = left >= 0 ? boxes[left] : right < m ? boxes[right] : nullptr;
  if (side == nullptr) {
    Share(placed, from, to, 0, 0, 0, 0);
    return;
  }
  const int32_t start = left >= 0 ? boxes[left][0] + boxes[left][2] : boxes[right][0];
  const int32_t end = right < m ? std::max(start, boxes[right][0]) : start;
  Share(placed, from, to, start, end, side[1], side[1] + side[3]);
}

}  // namespace

/*
 * PlaceReadingOnBoxes
 *   See the header.
 */
void PlaceReadingOnBoxes(const uint16_t* first, const int32_t (*boxes)[4], int m, const uint16_t* output, int n,
                         int32_t (*placed)[4]) {
  if (first == nullptr || boxes == nullptr || output == nullptr || placed == nullptr || n <= 0) return;
  m = std::max(m, 0);
  const std::vector<std::pair<int, int>> agree = AgreeingUnits(first, m, output, n);
  int lo = 0, from = 0;  // the first units after the last agreeing pair
  for (const auto& [i, j] : agree) {
    PlaceBetween(boxes, m, lo, i, placed, from, j);
    for (int k = 0; k < 4; ++k) placed[j][k] = boxes[i][k];
    lo = i + 1;
    from = j + 1;
  }
  PlaceBetween(boxes, m, lo, m, placed, from, n);
}

}  // namespace engine
