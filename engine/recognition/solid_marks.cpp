// solid_marks.cpp: marks with no inner structure are no characters.
//
//   LargestInkSquare   the largest square of ink inside a box of the block
//   DropSolidMarks     deletes the cells of a span that are marks: solid
//                      anywhere, or a hollow outline before Chinese text
//
// The first pass calls DropSolidMarks on every word's cells before the
// line's labels and dashes are looked at, so a mark before a company name is
// neither read nor glued to the name.

#include "engine/recognition/solid_marks.h"

#include <cstdint>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

constexpr int kMaxSquareRow = 1024;
// Percent of a filled outline in ink above which a shape is solid.
constexpr int kSolidOutlineShare = 75;
// A band of ink round a middle of paper and specks: percent of the band in
// ink at least, of the middle at most.
constexpr int kFrameBandShare = 55;
constexpr int kFrameMiddleShare = 30;

bool InkAt(const RecognizerContext* context, int x, int y) {
  const int bx = x - context->curBlockX0, by = y - context->curBlockY0;
  if (bx < 0 || by < 0 || bx >= context->curBlockWidth || by >= context->curBlockHeight) return false;
  return context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] == 0;
}

// Rows (byRows) or columns of the ink box whose ink is more than maxRuns
// runs, runs apart by two paper pixels or more.
int SplitLines(const RecognizerContext* context, const int ink[4], bool byRows, int maxRuns) {
  const int lines = byRows ? ink[3] - ink[1] + 1 : ink[2] - ink[0] + 1;
  const int length = byRows ? ink[2] - ink[0] + 1 : ink[3] - ink[1] + 1;
  int split = 0;
  for (int a = 0; a < lines; ++a) {
    int runs = 0, gap = 2;
    for (int b = 0; b < length; ++b) {
      const bool on = byRows ? InkAt(context, ink[0] + b, ink[1] + a) : InkAt(context, ink[0] + a, ink[1] + b);
      if (on) {
        if (gap >= 2) ++runs;
        gap = 0;
      } else {
        ++gap;
      }
    }
    if (runs > maxRuns) ++split;
  }
  return split;
}

// The ink box's outline filled: the pixels between the first and last ink of
// their row and of their column. `share` is the percent of it in ink,
// `square` the side of the largest square inside it, `centre` the percent in
// ink of its part in the middle half of the box (each way) and `band` that
// of the rest. A solid shape hollowed or speckled by the binarisation keeps
// most of its outline in ink, or keeps a band of ink round a middle of paper
// and specks; a character's outline holds the paper between its strokes.
struct FilledOutline {
  int share = 0, square = 0, centre = 0, band = 0;
};

FilledOutline MeasureFilledOutline(const RecognizerContext* context, const int ink[4]) {
  FilledOutline f;
  const int w = ink[2] - ink[0] + 1, h = ink[3] - ink[1] + 1;
  if (w <= 0 || h <= 0 || w > kMaxSquareRow) return f;
  std::vector<int> rowFirst(h, w), rowLast(h, -1), colFirst(w, h), colLast(w, -1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!InkAt(context, ink[0] + x, ink[1] + y)) continue;
      if (x < rowFirst[y]) rowFirst[y] = x;
      if (x > rowLast[y]) rowLast[y] = x;
      if (y < colFirst[x]) colFirst[x] = y;
      if (y > colLast[x]) colLast[x] = y;
    }
  }
  long inside[2] = {0, 0}, inked[2] = {0, 0};  // [0] the band, [1] the middle
  std::vector<int16_t> prev(w + 1, 0), cur(w + 1, 0);
  for (int y = 0; y < h; ++y) {
    cur[0] = 0;
    const bool middleRow = 4 * y >= h && 4 * y < 3 * h;
    for (int x = 0; x < w; ++x) {
      const bool in = x >= rowFirst[y] && x <= rowLast[y] && y >= colFirst[x] && y <= colLast[x];
      if (!in) {
        cur[x + 1] = 0;
        continue;
      }
      const int part = middleRow && 4 * x >= w && 4 * x < 3 * w ? 1 : 0;
      ++inside[part];
      inked[part] += InkAt(context, ink[0] + x, ink[1] + y) ? 1 : 0;
      int16_t m = prev[x + 1] < cur[x] ? prev[x + 1] : cur[x];
      if (prev[x] < m) m = prev[x];
      cur[x + 1] = static_cast<int16_t>(m + 1);
      if (cur[x + 1] > f.square) f.square = cur[x + 1];
    }
    prev.swap(cur);
  }
  const long all = inside[0] + inside[1];
  if (all > 0) f.share = static_cast<int>(100 * (inked[0] + inked[1]) / all);
  if (inside[0] > 0) f.band = static_cast<int>(100 * inked[0] / inside[0]);
  if (inside[1] > 0) f.centre = static_cast<int>(100 * inked[1] / inside[1]);
  return f;
}

// The box's ink is a mark as tall as the span's characters: about square,
// and solid (one run across nearly every row and column, a square of ink of
// 4/10 of its side) or, when hollow marks are allowed, a closed outline (at
// most two runs across three rows and columns in four, specks inside
// allowed, paper in the middle).
// *ink receives the ink bounds.
bool IsMark(const RecognizerContext* context, int x0, int y0, int x1, int y1, int tallest, bool hollow, int ink[4]) {
  const int side = LargestInkSquare(context, x0, y0, x1, y1, ink);
  const int iw = ink[2] - ink[0] + 1, ih = ink[3] - ink[1] + 1;
  if (side <= 0 || ih < 8 || 2 * ih < tallest || 10 * iw < 7 * ih || 10 * ih < 7 * iw) return false;
  const int longer = iw > ih ? iw : ih;
  const bool solid = 100 * side >= 40 * longer && 8 * SplitLines(context, ink, true, 1) <= ih &&
                     8 * SplitLines(context, ink, false, 1) <= iw;
  if (solid) return true;
  if (!hollow || 5 * ih < 4 * tallest) return false;
  const FilledOutline filled = MeasureFilledOutline(context, ink);
  if (100 * filled.square >= 40 * longer &&
      (filled.share >= kSolidOutlineShare || (filled.band >= kFrameBandShare && filled.centre <= kFrameMiddleShare))) {
    return true;
  }
  if (4 * SplitLines(context, ink, true, 2) > ih || 4 * SplitLines(context, ink, false, 2) > iw) return false;
  // Paper at the middle: an outline, not a blob with a notch.
  const int cx = (ink[0] + ink[2]) / 2, cy = (ink[1] + ink[3]) / 2;
  return !InkAt(context, cx, cy) && !InkAt(context, cx - iw / 8, cy) && !InkAt(context, cx + iw / 8, cy);
}

void ClearInk(RecognizerContext* context, const int ink[4]) {
  KeepClearedMark(&context->clearedMarks, ink[0], ink[1], ink[2] - ink[0] + 1, ink[3] - ink[1] + 1,
                  [context](int x, int y) { return InkAt(context, x, y); });
  for (int y = ink[1]; y <= ink[3]; ++y) {
    for (int x = ink[0]; x <= ink[2]; ++x) {
      const int bx = x - context->curBlockX0, by = y - context->curBlockY0;
      if (bx < 0 || by < 0 || bx >= context->curBlockWidth || by >= context->curBlockHeight) continue;
      context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] = 255;
    }
  }
}

// A cell read as a digit with some confidence: two of them side by side are
// a number (a house number before its street), not a mark cut in two.
bool ReadsAsDigit(const CharCell& c) { return c.code[0] >= '0' && c.code[0] <= '9' && c.confidence > 25; }

void DeleteCell(CharCell* c) {
  for (int k = 0; k < kCellCandidates; ++k) c->code[k] = 0;
  c->count = 0;
  c->confidence = 0;
}

// A hollow mark (or one cut in two) before the span's Chinese characters,
// apart from them: the first one or two cells make an outline, the gap after
// it is wider than a quarter of the line and than the usual gap between the
// characters after it by an eighth of the line (a face with wide side
// bearings sets its characters far apart), and three of those are Chinese. A span of one or two
// cells that make an outline is one when the next word of the line (next)
// follows a quarter of its height or more away, at least three times as
// long as it is high and three fifths as tall. Two cells both read as
// digits are a number, never a mark. Returns the cells deleted.
int DropLeadingHollowMark(RecognizerContext* context, int first, int end, int tallest, const TextWord* next) {
  CharCell* cells = context->cells;
  // A word of its own: the whole of it, before a long word about as tall.
  if (next != nullptr && end - first <= 2 && end > first) {
    int x0 = cells[first].x0, x1 = cells[end - 1].x1, y0 = cells[first].y0, y1 = cells[first].y1;
    for (int k = first; k < end; ++k) {
      y0 = y0 < cells[k].y0 ? y0 : cells[k].y0;
      y1 = y1 > cells[k].y1 ? y1 : cells[k].y1;
    }
    int ink[4];
    const int height = y1 - y0 - 1, nextHeight = next->y1 - next->y0 - 1, gap = next->x0 - x1;
    if (5 * nextHeight < 3 * height || next->x1 - next->x0 < 3 * height || 4 * gap < height ||
        !IsMark(context, x0, y0, x1, y1, height, true, ink)) {
      return 0;
    }
    ClearInk(context, ink);
    for (int k = first; k < end; ++k) DeleteCell(&cells[k]);
    return end - first;
  }
  for (int parts = 1; parts <= 2 && first + parts + 3 <= end; ++parts) {
    int x0 = cells[first].x0, x1 = cells[first].x1, y0 = cells[first].y0, y1 = cells[first].y1;
    for (int k = first + 1; k < first + parts; ++k) {
      x0 = x0 < cells[k].x0 ? x0 : cells[k].x0;
      x1 = x1 > cells[k].x1 ? x1 : cells[k].x1;
      y0 = y0 < cells[k].y0 ? y0 : cells[k].y0;
      y1 = y1 > cells[k].y1 ? y1 : cells[k].y1;
    }
    const int next = first + parts;
    int chinese = 0, gaps[8], n = 0;
    for (int k = next; k < end && k < next + 9; ++k) {
      chinese += cells[k].code[0] >= kFirstCjk ? 1 : 0;
      if (k + 1 < end && n < 8) gaps[n++] = cells[k + 1].x0 - cells[k].x1;
    }
    if (chinese < 3 || n < 2 || (parts == 2 && ReadsAsDigit(cells[first]) && ReadsAsDigit(cells[first + 1]))) continue;
    for (int a = 1; a < n; ++a) {
      for (int b = a; b > 0 && gaps[b] < gaps[b - 1]; --b) {
        const int t = gaps[b];
        gaps[b] = gaps[b - 1];
        gaps[b - 1] = t;
      }
    }
    const int gap = cells[next].x0 - x1, usual = gaps[n / 2] > 0 ? gaps[n / 2] : 0;
    if (4 * gap < tallest || gap < usual + (tallest / 8 > 2 ? tallest / 8 : 2)) continue;
    int ink[4];
    if (!IsMark(context, x0, y0, x1, y1, tallest, true, ink)) continue;
    ClearInk(context, ink);
    for (int k = first; k < next; ++k) DeleteCell(&cells[k]);
    return parts;
  }
  return 0;
}

}  // namespace

/*
 * LargestInkSquare
 *   context   the recognition context with the current block image (0 = ink)
 *   x0 .. y1  exclusive box in region coordinates
 *   inkBox    receives the ink bounds, inclusive
 * Returns the side of the largest all-ink square, 0 without ink or block,
 * -1 for a box wider than 1024 pixels.
 * Notes:
 *   1. The usual dynamic programme: a pixel's square is one more than the
 *      smallest of its left, upper and upper-left neighbours' squares; two
 *      rows are kept.
 */
int LargestInkSquare(const RecognizerContext* context, int x0, int y0, int x1, int y1, int inkBox[4]) {
  inkBox[0] = x1;
  inkBox[1] = y1;
  inkBox[2] = x0;
  inkBox[3] = y0;
  if (context == nullptr || context->curBlockImage == nullptr) return 0;
  const int w = x1 - x0 - 1;
  if (w <= 0 || y1 - y0 - 1 <= 0) return 0;
  if (w > kMaxSquareRow) return -1;
  int16_t rows[2][kMaxSquareRow + 1] = {};
  int best = 0;
  for (int y = y0 + 1; y < y1; ++y) {
    int16_t* cur = rows[y & 1];
    const int16_t* prev = rows[(y + 1) & 1];
    cur[0] = 0;
    for (int x = x0 + 1, k = 1; x < x1; ++x, ++k) {
      if (!InkAt(context, x, y)) {
        cur[k] = 0;
        continue;
      }
      int16_t m = prev[k] < cur[k - 1] ? prev[k] : cur[k - 1];
      if (prev[k - 1] < m) m = prev[k - 1];
      cur[k] = static_cast<int16_t>(m + 1);
      if (cur[k] > best) best = cur[k];
      if (x < inkBox[0]) inkBox[0] = x;
      if (x > inkBox[2]) inkBox[2] = x;
      if (y < inkBox[1]) inkBox[1] = y;
      if (y > inkBox[3]) inkBox[3] = y;
    }
  }
  return best;
}

/*
 * DropSolidMarks
 *   context   the recognition context, its cells and current block
 *   first     the span's first cell
 *   end       one past its last cell
 *   next      the line's next word, or nullptr
 * Returns the cells deleted, -1 for a missing argument.
 * Notes:
 *   1. The span's height is its tallest cell's ink, so a mark is measured
 *      against the characters beside it: a full stop or hyphen is far
 *      smaller than them and stays.
 *   2. A heavy glyph set small merges its strokes into solid patches as
 *      large as half its size (理 in a bold face); it still has inner
 *      structure: rows and columns that cross two strokes. A mark is one run
 *      of ink across nearly every row and column (a square, disc, diamond or
 *      triangle is convex).
 *   3. The block binarisation, which follows the light around it, can
 *      hollow a large solid mark into its outline, read as 口, 0 or two
 *      letters. Such an outline (at most two runs of ink across rows and
 *      columns, paper in the middle) counts as a mark only before Chinese
 *      characters and apart from them by more than they stand apart, so a
 *      口 or O inside a word is left alone.
 *   4. The mark's ink is cleared from the block image, so the second
 *      reading, which cuts the line anew from the image, does not find it.
 *   5. A mark opens what it marks: a solid cell read as a digit right after
 *      a digit or letter is a heavy figure set small and blurred (a 4 whose
 *      counter filled in at the end of a number), and stays.
 */
int DropSolidMarks(RecognizerContext* context, int first, int end, const TextWord* next) {
  if (context == nullptr || context->cells == nullptr) return -1;
  if (context->curBlockImage == nullptr || first < 0 || end > context->cellCount) return 0;
  CharCell* cells = context->cells;
  int tallest = 0;
  for (int i = first; i < end; ++i) {
    if (cells[i].code[0] != 0 && cells[i].y1 - cells[i].y0 - 1 > tallest) tallest = cells[i].y1 - cells[i].y0 - 1;
  }
  int dropped = 0;
  for (int i = first; i < end; ++i) {
    CharCell& c = cells[i];
    if (c.code[0] == 0 || 2 * (c.y1 - c.y0 - 1) < tallest) continue;
    int ink[4];
    if (!IsMark(context, c.x0, c.y0, c.x1, c.y1, tallest, false, ink)) continue;
    if (i > first && ReadsAsDigit(c) && IsLatinOrDigit(cells[i - 1].code[0])) continue;  // note 5
    ClearInk(context, ink);
    DeleteCell(&c);
    ++dropped;
  }
  if (dropped == 0) dropped = DropLeadingHollowMark(context, first, end, tallest, next);
  return dropped;
}

}  // namespace engine
