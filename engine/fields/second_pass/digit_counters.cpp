// digit_counters.cpp: digits told by where their ink lies open and what
// paper it encloses.
//
//   Measures
//     std::vector<int>  BoxGrid()
//     Region  FillRegion()
//     int   MeasureDigitShape()
//     int   RowsOnOneSide()
//     int   RowsOpenAtMiddle()
//     bool  IsNarrowWaist()
//     bool  IsStraightStem()
//     bool  AllRowsReach()
//     bool  HoldsBrokenFour()
//     bool  IsFlaggedOne()
//   Repair
//     int   ReadDigitsByOpenSides()

#include "engine/fields/second_pass/digit_counters.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/narrow_sevens.h"

namespace engine {

namespace {

constexpr int kMaxShapeWidth = 96;
// Digits lower than this are too coarse for their rows to be told apart.
constexpr int kMinShapeHeight = 12;

// One connected region of a box grid: its pixel count and extent (columns
// left..right, rows low..high from the box's visual bottom).
struct Region {
  int size, left, right, low, high;
};

// The ink box's pixels as a width x height grid, row 0 at the box's visual
// bottom (the line image's rows run from the line's visual bottom up):
// 1 ink, 0 paper.
std::vector<int> BoxGrid(const LineContext* ctx, const InkBox& box) {
  const int w = box.width, h = box.height;
  const int y0 = ctx->rows - 1 - box.upper;  // the image row of the box's visual bottom
  std::vector<int> grid(static_cast<size_t>(w) * h);
  for (int v = 0; v < h; ++v) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(y0 + v) * ctx->cols];
    for (int x = 0; x < w; ++x) grid[v * w + x] = row[box.left + x] == 0 ? 1 : 0;
  }
  return grid;
}

// Gives every pixel of value `from` connected to `start` (four-way, or
// eight-way when eightWay) the value `to`, which must differ from `from`;
// returns the region filled.
Region FillRegion(std::vector<int>& grid, int w, int h, int start, int from, int to, bool eightWay) {
  Region r{0, w, -1, h, -1};
  grid[start] = to;
  std::vector<int> stack(1, start);
  while (!stack.empty()) {
    const int q = stack.back();
    stack.pop_back();
    const int qx = q % w, qv = q / w;
    ++r.size;
    r.left = std::min(r.left, qx);
    r.right = std::max(r.right, qx);
    r.low = std::min(r.low, qv);
    r.high = std::max(r.high, qv);
    for (int dv = -1; dv <= 1; ++dv) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dv == 0) || (!eightWay && dx != 0 && dv != 0)) continue;
        const int nx = qx + dx, nv = qv + dv;
        if (nx < 0 || nv < 0 || nx >= w || nv >= h || grid[nv * w + nx] != from) continue;
        grid[nv * w + nx] = to;
        stack.push_back(nv * w + nx);
      }
    }
  }
  return r;
}

// Whether the first reading read the cell [start, end] exactly as `code`.
bool FirstReadingSaysOverCell(const LineContext* ctx, int start, int end, uint16_t code) {
  for (uint64_t i = 0; i < ctx->firstReading.count; ++i) {
    const S_Character& ch = ctx->firstReading.items[i];
    if (ch.startColumn == start && ch.endColumn == end) return ch.code == code;
  }
  return false;
}

bool DigitBeside(const LineContext* ctx, int k) {
  const int n = static_cast<int>(ctx->path.count);
  return (k > 0 && IsDigit(ctx->path.items[k - 1].code)) || (k + 1 < n && IsDigit(ctx->path.items[k + 1].code));
}

// Rows from..to percent of the height (from the visual bottom) whose ink
// lies right of the middle alone (right true: the first ink column at the
// middle or past it) or left of it alone (the last ink column at the middle
// or before it). Rows without ink do not count.
int RowsOnOneSide(const DigitShape& s, int fromPercent, int toPercent, bool right) {
  int n = 0;
  for (int v = 0; v < s.height; ++v) {
    const int f = (100 * v) / s.height;
    if (f < fromPercent || f > toPercent || s.leftmost[v] < 0) continue;
    if (right ? s.leftmost[v] >= s.centre : s.rightmost[v] <= s.centre) ++n;
  }
  return n;
}

// Rows from..to percent of the height whose middle column is paper reached
// from the box's left side.
int RowsOpenAtMiddle(const DigitShape& s, int fromPercent, int toPercent) {
  int n = 0;
  for (int v = 0; v < s.height; ++v) {
    const int f = (100 * v) / s.height;
    if (f >= fromPercent && f <= toPercent && s.openAtMiddle[v]) ++n;
  }
  return n;
}

// True when one row or more from..to percent of the height holds ink at
// the middle column and each such row's ink run through it starts three
// tenths of the width or more from the box's left: a 3's middle arm, not
// an 8's crossing, whose strokes reach far left of the middle.
bool IsNarrowWaist(const DigitShape& s, int fromPercent, int toPercent) {
  int rows = 0;
  for (int v = 0; v < s.height; ++v) {
    const int f = (100 * v) / s.height;
    if (f < fromPercent || f > toPercent || s.middleRunStart[v] < 0) continue;
    if (10 * s.middleRunStart[v] < 3 * s.width) return false;
    ++rows;
  }
  return rows > 0;
}

// True when the inked rows 15..55 percent of the height (five or more) are
// one stem, each no wider than half the box, their first and their last ink
// columns each within a seventh of the width (two columns at least), and
// the box's highest row holds ink only over the stem's columns or right of
// them: a 1's flag slopes down from the top of its stem, while a 3's
// highest row is its upper arm, reaching far left of its right side.
bool IsStraightStem(const DigitShape& s, int boxLeft, int boxWidth) {
  int rows = 0, firstLow = 1 << 20, firstHigh = -1, lastLow = 1 << 20, lastHigh = -1;
  for (int v = 0; v < s.height; ++v) {
    const int f = (100 * v) / s.height;
    if (f < 15 || f > 55 || s.leftmost[v] < 0) continue;
    ++rows;
    if (2 * (s.rightmost[v] - s.leftmost[v] + 1) > boxWidth) return false;
    firstLow = std::min(firstLow, s.leftmost[v] - boxLeft);
    firstHigh = std::max(firstHigh, s.leftmost[v] - boxLeft);
    lastLow = std::min(lastLow, s.rightmost[v] - boxLeft);
    lastHigh = std::max(lastHigh, s.rightmost[v] - boxLeft);
  }
  const int slack = std::max(2, boxWidth / 7);
  if (rows < 5 || firstHigh - firstLow > slack || lastHigh - lastLow > slack) return false;
  const int top = s.height - 1;
  return s.leftmost[top] >= 0 && s.leftmost[top] - boxLeft >= firstLow;
}

// True when every inked row from..to percent of the height reaches past the
// middle on the given side (left true: ink left of the middle).
bool AllRowsReach(const DigitShape& s, int fromPercent, int toPercent, bool left) {
  for (int v = 0; v < s.height; ++v) {
    const int f = (100 * v) / s.height;
    if (f < fromPercent || f > toPercent || s.leftmost[v] < 0) continue;
    if (left ? s.leftmost[v] >= s.centre : s.rightmost[v] <= s.centre) return false;
  }
  return true;
}

// The digit a 0 or 8 of this shape is, or 0 to leave it.
uint16_t DigitOfOpenShape(uint16_t code, const DigitShape& s) {
  if (code == '0') {
    if (s.stacked) return '8';  // two counters stacked: an 8 whose waist came out thin
    // a 9: a stem and tail, right alone, under a bowl that reaches left
    if (RowsOnOneSide(s, 12, 45, true) >= 2 && RowsOnOneSide(s, 55, 88, false) == 0 && AllRowsReach(s, 55, 88, true)) {
      return '9';
    }
    if (RowsOnOneSide(s, 55, 88, false) >= 2 && RowsOnOneSide(s, 12, 45, true) == 0 &&
        AllRowsReach(s, 12, 45, false)) {
      return '6';
    }
    return 0;
  }
  if (code == '8') {
    // two rows: a brush 3's broad waist reaches left of the middle on most of
    // the middle rows, leaving only those next to its arms open on the left
    if (s.counters == 0 && RowsOnOneSide(s, 30, 70, true) >= 2) return '3';
    // an 8's lower bowl encloses paper and both bowls close the left side;
    // a 3's heavy upper dot may close its upper arm, never the lower one
    const bool lowerClosed = s.counters > 1 || (s.counters == 1 && 2 * s.counterLow < s.height);
    if (!lowerClosed && RowsOpenAtMiddle(s, 30, 70) >= 2 && IsNarrowWaist(s, 35, 65)) return '3';
  }
  return 0;
}

bool DigitsOnBothSides(const LineContext* ctx, int k) {
  const int n = static_cast<int>(ctx->path.count);
  return k > 0 && k + 1 < n && IsDigit(ctx->path.items[k - 1].code) && IsDigit(ctx->path.items[k + 1].code);
}

// True when columns first..last of the line image hold a stem and, apart
// from it (eight-way), a piece of ink of 6 pixels or more on 3 rows or more,
// no wider than tall (a hyphen's end reaching into the cell is wider), that
// ends left of the stem's first column, starts right of the range's
// first column (no neighbour's ink) and is centred 15 to 60 percent of the
// ink's height from its visual bottom: what a 4 whose thin bar broke keeps
// of its diagonal beside its stem.
bool HoldsBrokenFour(const LineContext* ctx, int first, int last) {
  InkBox box{};
  if (MeasureInkBox(ctx, first, last, &box) != 1) return false;
  const int w = box.width, h = box.height;
  if (w > kMaxShapeWidth || h > DigitShape::kMaxRows || h < kMinShapeHeight) return false;
  std::vector<int> grid = BoxGrid(ctx, box);
  std::vector<Region> pieces;  // the ink's pieces, eight-way; piece i is marked i + 2
  for (int start = 0; start < w * h; ++start) {
    if (grid[start] != 1) continue;
    pieces.push_back(FillRegion(grid, w, h, start, 1, static_cast<int>(pieces.size()) + 2, true));
  }
  if (pieces.size() < 2) return false;
  size_t stem = 0;
  for (size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i].size > pieces[stem].size) stem = i;
  }
  const Region& s = pieces[stem];
  if (2 * (s.right - s.left + 1) > h || 4 * (s.high - s.low + 1) < 3 * h) return false;  // a stem
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Region& p = pieces[i];
    if (i == stem || p.size < 6 || p.high - p.low + 1 < 3) continue;
    if (p.right - p.left > p.high - p.low) continue;  // wider than tall: a hyphen's end
    const int mid = (100 * (p.low + p.high)) / (2 * h);
    if (p.right < s.left && box.left + p.left > first && mid >= 15 && mid <= 60) return true;
  }
  return false;
}

// True when path character k, read as 3, is a 1 whose heavy flag the
// reading took for a 3's upper arm: its lowest third is a stem that leaves
// the left third of its box bare (a 3's lower arm reaches far left there),
// or its ink is no wider than three fifths of the median of the line's
// other digits but 1s and 3s (MedianOtherDigitWidth, two or more of them).
bool IsFlaggedOne(const LineContext* ctx, int k, const DigitShape& s) {
  const S_Character& ch = ctx->path.items[k];
  InkBox box{};
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) != 1) return false;
  int inked = 0, stem = 0;
  for (int v = 0; v < s.height; ++v) {
    if ((100 * v) / s.height > 33 || s.leftmost[v] < 0) continue;
    ++inked;
    if (3 * (s.leftmost[v] - box.left) >= box.width) ++stem;
  }
  if (inked >= 2 && stem == inked) return true;
  if (IsStraightStem(s, box.left, box.width)) return true;
  const int others = MedianOtherDigitWidth(ctx, '3');
  return others > 0 && 5 * box.width <= 3 * others;
}

}  // namespace

/*
 * MeasureDigitShape
 *   ctx           the line
 *   first, last   column range of the line image
 *   out           receives the shape
 * Returns 1, or 0 for a range without ink or a box over 96 x 128.
 * Notes:
 *   1. Paper is reached four-way from every edge pixel of the ink box; what
 *      stays unreached is enclosed by ink. A region of one pixel is a
 *      pinhole of the binarisation, no counter.
 *   2. The line image's rows run from the line's visual bottom up; the
 *      shape's rows count from the box's visual bottom.
 */
int MeasureDigitShape(const LineContext* ctx, int first, int last, DigitShape* out) {
  if (ctx == nullptr || out == nullptr) return 0;
  InkBox box{};
  if (MeasureInkBox(ctx, first, last, &box) != 1) return 0;
  const int w = box.width, h = box.height;
  if (w > kMaxShapeWidth || h > DigitShape::kMaxRows) return 0;
  DigitShape s{};
  s.height = h;
  s.width = w;
  s.centre = box.left + w / 2;
  std::vector<int> grid = BoxGrid(ctx, box);  // paper reached by a fill becomes 2, from the left side 3
  for (int v = 0; v < h; ++v) {
    s.leftmost[v] = s.rightmost[v] = -1;
    for (int x = 0; x < w; ++x) {
      if (grid[v * w + x] != 1) continue;
      if (s.leftmost[v] < 0) s.leftmost[v] = box.left + x;
      s.rightmost[v] = box.left + x;
    }
  }
  for (int v = 0; v < h; ++v) {
    if (grid[v * w] == 0) FillRegion(grid, w, h, v * w, 0, 3, false);
  }
  for (int v = 0; v < h; ++v) {
    s.openAtMiddle[v] = grid[v * w + w / 2] == 3;
    int x = w / 2;
    while (x >= 0 && grid[v * w + x] == 1) --x;
    s.middleRunStart[v] = x == w / 2 ? -1 : x + 1;
  }
  for (int v = 0; v < h; ++v) {
    for (int x = 0; x < w; ++x) {
      if ((x == 0 || v == 0 || x == w - 1 || v == h - 1) && grid[v * w + x] == 0) {
        FillRegion(grid, w, h, v * w + x, 0, 2, false);
      }
    }
  }
  s.counterLow = h;
  s.counterHigh = -1;
  int firstHigh = -1;  // the highest row of the first counter found (the lowest one)
  bool apart = false;  // the second counter starts above the first one's top
  for (int v = 0; v < h; ++v) {
    for (int x = 0; x < w; ++x) {
      if (grid[v * w + x] != 0) continue;
      const Region paper = FillRegion(grid, w, h, v * w + x, 0, 2, false);
      if (paper.size < 2) continue;
      ++s.counters;
      if (s.counters == 1) firstHigh = paper.high;
      if (s.counters == 2) apart = paper.low > firstHigh;
      s.counterLow = std::min(s.counterLow, paper.low);
      s.counterHigh = std::max(s.counterHigh, paper.high);
    }
  }
  s.stacked = s.counters == 2 && apart;
  *out = s;
  return 1;
}

/*
 * ReadDigitsByOpenSides
 *   ctx   the decoded line
 * Returns the codes changed, -1 for a null context.
 * Notes:
 *   1. A 0 is a closed ring: every row between its ends holds ink on both
 *      sides of its middle. The thin joins of a brush face's 9 break or
 *      its tail curls back to the bowl, and the cell reads as 0; its stem
 *      alone under the bowl, right of the middle, tells the 9.
 *   2. A 0 encloses one counter; one read so that encloses two, one above
 *      the other, is an 8 whose waist the reading took lightly (two 0s
 *      run into one cell hold theirs side by side). An 8 holds two counters with
 *      ink on both sides all the way up. A
 *      3 whose ends carry heavy dots reads as 8; it encloses nothing and
 *      its middle stroke starts at the middle. Its upper dot may hang down
 *      to the middle arm and close the upper arm into a counter; the lower
 *      arm stays open on the left, so that paper reached from the box's
 *      left side comes to the middle column on the middle rows, and its
 *      middle arm starts right of an 8's crossing (IsNarrowWaist: an 8
 *      whose thin lower left stroke broke lies open so too, but its
 *      crossing reaches far left).
 *   3. Only a digit beside another digit is read again (a number's digit,
 *      not a mark or a letter read as one), and only a box 12 rows high or
 *      more.
 *   4. The thin bar and diagonal of a brush face's 4 fall under the
 *      binarisation's threshold: its stem alone reads as 1, or as '_'
 *      between two digits, with a piece of the diagonal left apart from
 *      the stem on its left, low in the box (HoldsBrokenFour). A 1 is one
 *      piece. Such a cell is a 4.
 *   5. A brush or Song face's 1 carries a heavy flag that the reading takes
 *      for a 3's upper arm (IsFlaggedOne). A 3's lower arm reaches far
 *      left in its lowest rows, and a 3 is as wide as the other digits;
 *      a 1's stem leaves the left of its box bare there, or the 1 is far
 *      narrower than the digits beside it, or its middle rows are one
 *      straight stem under a flag that slopes down from the stem's top
 *      (IsStraightStem: a bold serif 1 with a foot as wide as a 3).
 *   6. An 8 of small print whose bowls filled in encloses nothing, and its
 *      thin waist leaves a row or two right of the middle alone, as a 3's
 *      open side does. On a card of mostly Latin print (no brush faces,
 *      whose 3s both readings take for 8s), when the first reading read the
 *      very same cell as an 8 too, the two readings agree and the 8 stands.
 */
int ReadDigitsByOpenSides(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->lineImage.empty()) return 0;
  int changed = 0;
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    S_Character& ch = ctx->path.items[k];
    // note 4: a 4 whose bar broke, read as a 1 or as a mark between digits
    if (((ch.code == '1' && DigitBeside(ctx, k)) || (ch.code == '_' && DigitsOnBothSides(ctx, k))) &&
        HoldsBrokenFour(ctx, ch.startColumn, ch.endColumn)) {
      ch.code = '4';
      ++changed;
      continue;
    }
    if ((ch.code != '0' && ch.code != '8' && ch.code != '3') || !DigitBeside(ctx, k)) continue;
    auto shape = std::make_unique<DigitShape>();
    if (MeasureDigitShape(ctx, ch.startColumn, ch.endColumn, shape.get()) != 1) continue;
    if (shape->height < kMinShapeHeight) continue;
    if (ch.code == '3') {
      // note 5
      if (!IsFlaggedOne(ctx, k, *shape)) continue;
      ch.code = '1';
      ++changed;
      continue;
    }
    const uint16_t digit = DigitOfOpenShape(ch.code, *shape);
    if (digit == 0) continue;
    // note 6: a small 8 whose bowls filled in, read as 8 by both readings of its cell
    if (ctx->latinCard != 0 && ch.code == '8' && digit == '3' && shape->counters == 0 &&
        FirstReadingSaysOverCell(ctx, ch.startColumn, ch.endColumn, '8')) {
      continue;
    }
    ch.code = digit;
    ++changed;
  }
  return changed;
}

}  // namespace engine
