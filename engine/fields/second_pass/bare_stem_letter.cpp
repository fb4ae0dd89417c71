// A lone straight bar read as a barred letter.
//
//   int  BareStemLetterRescore()
//   bool RowsTurned()            (file-local) which way the line stands

#include "engine/fields/second_pass/bare_stem_letter.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr int32_t kBarredLoss = 400;

bool Ink(const LineContext* ctx, int r, int c) {
  if (r < 0 || r >= ctx->rows || c < 0 || c >= ctx->cols) return false;
  return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
}

// A letter with a bar or hook across its stem, or a bracket: the readings a
// plain bar takes when the classifier scales it to its own ink box.
bool IsBarLookalike(uint16_t c) {
  return c == 'f' || c == 't' || c == '{' || c == '}' || c == '[' || c == ']' || c == '/' || c == '\\' || c == '|';
}

// A bar under a dot is read as these too; a plain bar also as a j.
bool IsDottedBarLookalike(uint16_t c) { return c == 'f' || c == 't' || c == '{' || c == '}' || c == '[' || c == ']'; }

// True when the letters of the line the first reading placed stand with
// their ascenders toward the last row: the stored crop is upside down in
// rows. Tall letters (b d f h k l) reach from the line's middle toward its
// top, letters with a tail (g p q y) toward its bottom; each such letter
// votes, and two votes more for the turned rows decide.
bool RowsTurned(const LineContext* ctx) {
  const int R = ctx->rows;
  int turned = 0, upright = 0;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    const uint16_t k = ch.code;
    const bool tall = k == 'b' || k == 'd' || k == 'f' || k == 'h' || k == 'k' || k == 'l';
    const bool tail = k == 'g' || k == 'p' || k == 'q' || k == 'y';
    if (!tall && !tail) continue;
    const int c0 = std::max(ch.startColumn, 0);
    const int c1 = std::min(ch.endColumn, ctx->cols - 1);
    int top = -1, bottom = -1;
    for (int r = 0; r < R; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (Ink(ctx, r, c)) {
          if (top < 0) top = r;
          bottom = r;
          break;
        }
      }
    }
    if (top < 0) continue;
    const int up = (R - 1) - 2 * top;  // twice the reach above the middle
    const int down = 2 * bottom - (R - 1);
    if (up == down) continue;
    if ((up > down) == tall) {
      ++upright;
    } else {
      ++turned;
    }
  }
  return turned >= upright + 2;
}

int32_t Add(int32_t d, int32_t v) {
  const int64_t s = static_cast<int64_t>(d) + v;
  return s > 1000000000 ? 1000000000 : static_cast<int32_t>(s);
}

}  // namespace

/*
 * BareStemLetterRescore
 *   ctx       the line (its line image)
 *   a, e      first and last column of the segment
 *   codes, distances, count   the segment's candidates, sorted; count may grow
 *   capacity  room of codes and distances
 * Returns 1 when the list changed, 0 when the check did not apply, -1 for bad
 * arguments.
 * Notes:
 *   1. On some faces the classifier reads a plain upright bar (an l drawn
 *      with no tail) as f, t, j, a brace or a slash, and may leave l out of
 *      its list: scaled to its ink box, the bar's blurred ends pass for an
 *      f's hook. The check applies when the first candidate is such a
 *      reading.
 *   2. The stem is the run of columns holding at least 40% of the busiest
 *      column's ink, no wider than a third of its height; its rows are the
 *      longest run of rows with ink in those columns, at least 8. The
 *      busiest column holds ink in 60% of those rows at least: a slash
 *      slants, and no column holds much of it.
 *   3. The bar is bare when no row of the stem has ink running on for more
 *      than one column to either side (the run may leave the cell: a tight
 *      cut puts an f's bar or hook, or an n's arch, outside it), and nothing
 *      stands under it in its columns for half its height (a j's hook, the
 *      piece of a broken letter).
 *   4. Over it, within half its height, there may be nothing (an l) or one
 *      dot apart from it (an i): one run of rows, a blank row below it and
 *      above it. A dotted bar is taken only from f, t or a brace; a j or a
 *      slash under a dot is left alone.
 *   5. A bare bar is no f, t, j, brace or slash: the letter (l, or i under a
 *      dot) takes the first candidate's distance (entering the list, in its
 *      last place when full, if it was not in it) and every such reading
 *      loses 400. Between l, i, I and 1 the stem checks that follow still
 *      decide.
 */
int BareStemLetterRescore(const LineContext* ctx, int a, int e, uint16_t* codes, int32_t* distances, int* count,
                          int capacity) {
  if (ctx == nullptr || codes == nullptr || distances == nullptr || count == nullptr) return -1;
  if (*count < 1 || *count > capacity) return -1;
  if (!IsBarLookalike(codes[0]) && codes[0] != 'j') return 0;
  a = std::max(a, 0);
  e = std::min(e, ctx->cols - 1);
  const int W = e - a + 1;
  const int R = ctx->rows;
  if (W < 1 || W > 400 || R < 8 || ctx->lineImage.size() < static_cast<size_t>(R) * ctx->cols) return 0;
  // 6. Over and under are taken from the way the line's letters stand.
  const bool turned = RowsTurned(ctx);
  auto at = [&](int r, int c) { return Ink(ctx, turned ? R - 1 - r : r, c); };

  // 2. The stem columns and rows.
  std::vector<int> columnInk(static_cast<size_t>(W), 0);
  for (int r = 0; r < R; ++r) {
    for (int c = 0; c < W; ++c) {
      if (at(r, a + c)) ++columnInk[static_cast<size_t>(c)];
    }
  }
  const int peak = static_cast<int>(std::max_element(columnInk.begin(), columnInk.end()) - columnInk.begin());
  const int most = columnInk[static_cast<size_t>(peak)];
  if (most < 8) return 0;
  int left = peak, right = peak;
  while (left > 0 && columnInk[static_cast<size_t>(left - 1)] * 10 >= most * 4) --left;
  while (right < W - 1 && columnInk[static_cast<size_t>(right + 1)] * 10 >= most * 4) ++right;
  left += a;
  right += a;
  auto stemRow = [&](int r) {
    for (int c = left; c <= right; ++c) {
      if (at(r, c)) return true;
    }
    return false;
  };
  int top = -1, bottom = -1;
  for (int r = 0; r < R;) {
    if (!stemRow(r)) {
      ++r;
      continue;
    }
    int end = r;
    while (end + 1 < R && stemRow(end + 1)) ++end;
    if (end - r > bottom - top) {
      top = r;
      bottom = end;
    }
    r = end + 1;
  }
  const int H = bottom - top + 1;
  if (top < 0 || H < 8 || 3 * (right - left + 1) > H) return 0;
  if (most * 10 < H * 6) return 0;  // a slanted stroke: no column holds most of it

  // 3. Nothing leaves the stem, nothing stands under it.
  for (int r = top; r <= bottom; ++r) {
    if (at(r, left - 1) && at(r, left - 2)) return 0;
    if (at(r, right + 1) && at(r, right + 2)) return 0;
  }
  const int reach = H / 2;
  auto inkInRow = [&](int r) {
    for (int c = left - 1; c <= right + 1; ++c) {
      if (at(r, c)) return true;
    }
    return false;
  };
  int dotRows = 0;
  for (int k = 1; k <= reach; ++k) {
    if (inkInRow(bottom + k)) return 0;
    if (inkInRow(top - k)) {
      if (k == 1 || (dotRows > 0 && !inkInRow(top - k + 1))) return 0;  // touching, or two marks
      ++dotRows;
    }
  }
  // 4. A dot: a short mark over a gap, with a blank row above it.
  if (dotRows > 0 && (inkInRow(top - reach - 1) || !IsDottedBarLookalike(codes[0]))) return 0;
  const uint16_t letter = dotRows > 0 ? 'i' : 'l';

  // 5. The letter in, the barred readings down.
  int l = -1;
  for (int k = 0; k < *count; ++k) {
    if (codes[k] == letter) l = k;
  }
  if (l < 0) {
    if (*count < capacity) ++*count;
    l = *count - 1;
    codes[l] = letter;
  }
  distances[l] = distances[0];
  for (int k = 0; k < *count; ++k) {
    if (IsBarLookalike(codes[k]) || codes[k] == 'j') distances[k] = Add(distances[k], kBarredLoss);
  }
  return 1;
}

}  // namespace engine
