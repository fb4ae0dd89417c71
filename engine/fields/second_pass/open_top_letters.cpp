// The letter u read as o, or cut in two, told apart by its counter.
//
//   int  ReadOpenTopOsAsU()
//   int  ReadOpenTopPairsAsU()
//   int  ReadOpenTopDsAsStems()

#include "engine/fields/second_pass/open_top_letters.h"

#include <algorithm>
#include <vector>

#include "engine/fields/second_pass/ink_bands.h"
#include "engine/recognition/cjk_code_distance.h"

namespace engine {

namespace {

// The smallest body a counter is looked for in: smaller ones are specks or
// too blurred to hold one.
constexpr int kLeastBodyRows = 6;
constexpr int kLeastBodyColumns = 5;

// Where the blank round a cell's centre leads: out through the top row of
// the cell's ink only (an open top), through its foot row only (an open
// foot), or anywhere else.
enum class Counter { kNone, kOpenTop, kOpenFoot, kOther };

// The lowest and highest ink rows and the leftmost and rightmost ink
// columns of columns first..last (clipped to the line, in place); foot -1
// when they hold no ink. Image row 0 is the line's foot.
struct InkBounds {
  int foot, top, left, right;
};
InkBounds FindInkBounds(const LineContext* ctx, int* first, int* last) {
  *first = std::max(*first, 0);
  *last = std::min(*last, ctx->cols - 1);
  InkBox box{};
  if (MeasureInkBox(ctx, *first, *last, &box) == 0) return InkBounds{-1, -1, *last + 1, *first - 1};
  // the box counts rows upward; these bounds count image rows
  return InkBounds{ctx->rows - 1 - box.upper, ctx->rows - 1 - box.lower, box.left, box.right};
}

// Flood-fills the blank pixels of columns first..last between the cell's
// lowest and highest ink rows from the blank pixel nearest the ink's centre
// on its middle column; image row 0 is the line's foot.
Counter TraceCounter(const LineContext* ctx, int first, int last) {
  auto ink = [&](int r, int c) { return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0; };
  const InkBounds b = FindInkBounds(ctx, &first, &last);
  const int foot = b.foot, top = b.top, left = b.left, right = b.right;
  if (foot < 0 || top - foot + 1 < kLeastBodyRows || right - left + 1 < kLeastBodyColumns) return Counter::kNone;
  const int mid = (left + right) / 2, midRow = (foot + top) / 2;
  int seed = -1;
  for (int d = 0; d <= (top - foot) / 4 && seed < 0; ++d) {
    if (!ink(midRow - d, mid)) seed = midRow - d;
    else if (!ink(midRow + d, mid)) seed = midRow + d;
  }
  if (seed < 0) return Counter::kNone;
  const int w = right - left + 1, h = top - foot + 1;
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  std::vector<int> stack{(seed - foot) * w + (mid - left)};
  seen[static_cast<size_t>(stack.back())] = 1;
  bool atTop = false, atFoot = false, atSide = false;
  while (!stack.empty()) {
    const int p = stack.back();
    stack.pop_back();
    const int r = p / w + foot, c = p % w + left;
    if (r == top) atTop = true;
    if (r == foot) atFoot = true;
    if ((c == left || c == right) && r != foot && r != top) atSide = true;  // the rows the ink closes
    const int next[4][2] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
    for (const auto& n : next) {
      if (n[0] < foot || n[0] > top || n[1] < left || n[1] > right || ink(n[0], n[1])) continue;
      const size_t q = static_cast<size_t>(n[0] - foot) * w + (n[1] - left);
      if (seen[q] != 0) continue;
      seen[q] = 1;
      stack.push_back(static_cast<int>(q));
    }
  }
  if (atSide || (atTop && atFoot)) return Counter::kOther;
  if (atTop) return Counter::kOpenTop;
  return atFoot ? Counter::kOpenFoot : Counter::kNone;
}

// The column of columns first..last, in the middle half of their ink
// columns, whose ink lies only in the lowest quarter of the range's ink rows (the blank between two
// stems, open up to the top, their feet perhaps run together); the one with
// least ink when several; -1 when none. A d's bowl crosses every middle
// column at the top of its counter.
int OpenStemGap(const LineContext* ctx, int first, int last) {
  auto ink = [&](int r, int c) { return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0; };
  const InkBounds b = FindInkBounds(ctx, &first, &last);
  const int foot = b.foot, top = b.top, left = b.left, right = b.right;
  if (foot < 0 || top - foot + 1 < kLeastBodyRows || right - left + 1 < kLeastBodyColumns) return -1;
  const int width = right - left + 1, lowQuarter = foot + (top - foot + 1) / 4;
  int at = -1, least = 0;
  for (int c = left + width / 4; c <= right - width / 4; ++c) {
    int count = 0;
    bool high = false;
    for (int r = foot; r <= top; ++r) {
      if (!ink(r, c)) continue;
      ++count;
      if (r > lowQuarter) high = true;
    }
    if (high) continue;
    if (at < 0 || count < least) {
      at = c;
      least = count;
    }
  }
  return at;
}

// Columns first..cut hold a body and, over a clear band, a dot at most a
// third of its height standing within the body's columns (one either side
// allowed), and columns cut+1..last a stem inked on both the lowest and the
// highest ink row of first..last: an i and the tall stem after it.
bool DottedStemBeside(const LineContext* ctx, int first, int cut, int last) {
  RowBand bands[2];
  if (RowInkBands(ctx, first, cut, bands, 2) != 2) return false;
  if (3 * (bands[1].top - bands[1].foot + 1) > bands[0].top - bands[0].foot + 1) return false;
  RowBand whole{};
  if (RowInkBands(ctx, first, last, &whole, 1) != 1) return false;
  InkBox body{}, dot{}, foot{}, top{};
  if (MeasureInkBoxInRows(ctx, first, cut, bands[0].foot, bands[0].top, &body) == 0) return false;
  if (MeasureInkBoxInRows(ctx, first, cut, bands[1].foot, bands[1].top, &dot) == 0) return false;
  if (dot.left < body.left - 1 || dot.right > body.right + 1) return false;
  return MeasureInkBoxInRows(ctx, cut + 1, last, whole.foot, whole.foot, &foot) != 0 &&
         MeasureInkBoxInRows(ctx, cut + 1, last, whole.top, whole.top, &top) != 0;
}

bool IsStemLetter(uint16_t c) { return c == 't' || c == 'l' || c == 'i' || c == 'r'; }

}  // namespace

/*
 * ReadOpenTopPairsAsU
 *   ctx   the line after decoding
 * Notes:
 *   1. A serif u's left arm with its top serif reads as t, its right arm
 *      with the foot as y ("dubois" as "dtybois"). A true stem letter and a
 *      y stand apart or hang the y's tail below the line, and their ink
 *      together has no counter opening upward only.
 */
int ReadOpenTopPairsAsU(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  int joined = 0;
  for (uint64_t i = 0; i + 1 < ctx->path.count; ++i) {
    S_Character& a = ctx->path.items[i];
    const S_Character& b = ctx->path.items[i + 1];
    if (!IsStemLetter(a.code) || (b.code != 'y' && b.code != 'v')) continue;
    if (a.endColumn < a.startColumn || b.endColumn < b.startColumn || b.startColumn - a.endColumn > 1) continue;
    if (TraceCounter(ctx, a.startColumn, b.endColumn) != Counter::kOpenTop) continue;
    JoinWithNextCharacter(ctx, i, 'u');
    ++joined;
  }
  return joined;
}

/*
 * ReadOpenTopOsAsU
 *   ctx   the line after decoding
 * Notes:
 *   1. The serifs at the top of a u's arms, blurred in small print, give it
 *      the outline of an o to the classifier; the one thing that tells them
 *      apart is the counter: an o's is closed all round, a u's opens
 *      upward between its arms. A word list cannot tell them in a host's
 *      or a name's letters, the counter can.
 *   2. A counter that also leaks out at the foot or a side is no u's (a
 *      broken o, or ink cut by the cell's edge): the cell is left.
 */
int ReadOpenTopOsAsU(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  int changed = 0;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.code != 'o' || ch.endColumn < ch.startColumn) continue;
    if (TraceCounter(ctx, ch.startColumn, ch.endColumn) != Counter::kOpenTop) continue;
    ch.code = 'u';
    ++changed;
  }
  return changed;
}

/*
 * ReadOpenTopDsAsStems
 *   ctx       the line after decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. An i and a stem letter whose feet run together in small print ("il"
 *      of a made-up "Quvilu") give the classifier a d's outline: a tall
 *      stem on the right and ink on the left standing on the same foot.
 *      A d's bowl closes its counter at the top and has no ink over it;
 *      between the two stems the blank runs up out of the ink's top, and
 *      the i's dot stands over the left one. Both tell them apart whatever
 *      the word.
 *   2. The test is a column in the middle half of the cell's ink with no
 *      ink over the lowest quarter of its rows; over the ink left of it,
 *      above a clear band, a dot at most a third of its height within the
 *      body's columns; right of it a stem from the cell's lowest ink row to
 *      its highest. In bold print a d's bowl may lose the hairline that
 *      joins it to the stem; it has no dot. Pieces of marks cut into a
 *      narrow cell (a slash's) have no stem of the full height.
 *   3. The cut is the least inked such column; the left piece is i, the
 *      right one takes the stem letter (l, t, i) its glyph fits best.
 */
int ReadOpenTopDsAsStems(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr) return -1;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  static constexpr uint16_t kStems[] = {'l', 't', 'i'};
  int cut = 0;
  for (int i = 0; i < static_cast<int>(ctx->path.count); ++i) {
    const S_Character ch = ctx->path.items[i];
    if (ch.code != 'd' || ch.endColumn - ch.startColumn < 5) continue;
    const int at = OpenStemGap(ctx, ch.startColumn, ch.endColumn);
    if (at <= ch.startColumn || at >= ch.endColumn) continue;
    if (!DottedStemBeside(ctx, ch.startColumn, at, ch.endColumn)) continue;
    uint16_t right = 0;
    int32_t bestDistance = -1;
    for (uint16_t code : kStems) {
      const int32_t d = StripDistance(ctx, measure, at + 1, ch.endColumn, code);
      if (d >= 0 && (bestDistance < 0 || d < bestDistance)) {
        bestDistance = d;
        right = code;
      }
    }
    if (right == 0) continue;
    if (!SplitPathCell(ctx, i, at, 'i', ch.score, right, ch.score)) break;
    ++cut;
    ++i;
  }
  return cut;
}

}  // namespace engine
