// broken_bar_h.cpp: the capital H whose crossbar broke in binarisation.
//
//   Measures
//     bool  FindStem()
//     int   RunFromStem(), StubRow()
//     bool  GapClearOffBar()
//   Repair
//     int   ReadBrokenBarsAsH()

#include "engine/fields/second_pass/broken_bar_h.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Rows of the shortest stem taken for an H's.
constexpr int kFewestStemRows = 8;

// The readings a half of an H takes: a bare stem, or a stem with a stub of
// bar or a serif taken for an arm.
bool IsHalfHReading(uint16_t c) {
  return c == 'I' || c == 'l' || c == 'i' || c == '1' || c == '|' || c == 'f' || c == 't' || c == 'F' || c == 'E' ||
         c == 'L' || c == 'T';
}

bool InkAt(const LineContext* ctx, int r, int c) {
  if (r < 0 || r >= ctx->rows || c < 0 || c >= ctx->cols) return false;
  return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
}

// An upright stem: its columns [left, right] and rows [top, bottom].
struct Stem {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Rows() const { return bottom - top + 1; }
};

// The stem of the columns [a, e]: the busiest column and its neighbours
// holding at least 60% of its ink; its rows the longest run of rows with ink
// in those columns. False when there is no upright stem (too short, or wider
// than a quarter of its height, or its busiest column inked in under 80% of
// its rows).
bool FindStem(const LineContext* ctx, int a, int e, Stem* s) {
  a = std::max(a, 0);
  e = std::min(e, ctx->cols - 1);
  if (e < a) return false;
  int peak = -1, most = 0;
  for (int c = a; c <= e; ++c) {
    int n = 0;
    for (int r = 0; r < ctx->rows; ++r) n += InkAt(ctx, r, c) ? 1 : 0;
    if (n > most) {
      most = n;
      peak = c;
    }
  }
  if (peak < 0 || most < kFewestStemRows) return false;
  auto columnInk = [&](int c) {
    int n = 0;
    for (int r = 0; r < ctx->rows; ++r) n += InkAt(ctx, r, c) ? 1 : 0;
    return n;
  };
  s->left = s->right = peak;
  while (s->left > a && columnInk(s->left - 1) * 10 >= most * 6) --s->left;
  while (s->right < e && columnInk(s->right + 1) * 10 >= most * 6) ++s->right;
  auto stemRow = [&](int r) {
    for (int c = s->left; c <= s->right; ++c) {
      if (InkAt(ctx, r, c)) return true;
    }
    return false;
  };
  int top = -1, bottom = -2;
  for (int r = 0; r < ctx->rows;) {
    if (!stemRow(r)) {
      ++r;
      continue;
    }
    int end = r;
    while (end + 1 < ctx->rows && stemRow(end + 1)) ++end;
    if (end - r > bottom - top) {
      top = r;
      bottom = end;
    }
    r = end + 1;
  }
  s->top = top;
  s->bottom = bottom;
  const int rows = s->Rows();
  if (top < 0 || rows < kFewestStemRows || 4 * (s->right - s->left + 1) > rows) return false;
  return most * 10 >= rows * 8;
}

// How far ink runs on from the stem's edge toward step (+1 right, -1 left)
// in the rows [first, last], at most limit columns: the longest run.
int RunFromStem(const LineContext* ctx, const Stem& s, int step, int first, int last, int limit) {
  const int edge = step > 0 ? s.right : s.left;
  int longest = 0;
  for (int r = first; r <= last; ++r) {
    int run = 0;
    while (run < limit && InkAt(ctx, r, edge + step * (run + 1))) ++run;
    longest = std::max(longest, run);
  }
  return longest;
}

// The middle row of the stub of bar that leaves the stem toward step (+1
// right, -1 left) in the middle band of its rows (40% to 65% down): the rows
// whose ink runs on from the stem for at least reach columns, and farther
// than any ink runs from its ends (the fifth of its rows at its top and at
// its bottom: an H's serifs are short, an F's or an E's arms as long as its
// middle one). -1 when there is no such stub.
int StubRow(const LineContext* ctx, const Stem& s, int step, int reach, int limit) {
  const int first = s.top + s.Rows() * 2 / 5;
  const int last = s.top + s.Rows() * 13 / 20;
  const int ends = std::max(1, s.Rows() / 5);
  const int bar = RunFromStem(ctx, s, step, first, last, limit);
  const int serif = std::max(RunFromStem(ctx, s, step, s.top, s.top + ends - 1, limit),
                             RunFromStem(ctx, s, step, s.bottom - ends + 1, s.bottom, limit));
  if (bar < reach || serif >= bar) return -1;
  int sum = 0, n = 0;
  for (int r = first; r <= last; ++r) {
    if (RunFromStem(ctx, s, step, r, r, limit) >= reach) {
      sum += r;
      ++n;
    }
  }
  return sum / n;
}

// Whether no ink lies between the stems a and b outside the rows [barTop,
// barBottom] and the serif rows (a fifth of the height) at the stems' ends.
bool GapClearOffBar(const LineContext* ctx, const Stem& a, const Stem& b, int barTop, int barBottom) {
  const int top = std::min(a.top, b.top);
  const int bottom = std::max(a.bottom, b.bottom);
  const int serif = std::max(1, a.Rows() / 5);
  const int mid = (a.right + b.left) / 2;
  for (int r = top + serif; r <= bottom - serif; ++r) {
    if (r >= barTop && r <= barBottom) continue;
    for (int c = a.right + 1; c < b.left; ++c) {
      if (InkAt(ctx, r, c)) return false;
    }
  }
  // A serif reaches only a little way: the gap's middle column is blank
  // from the top to the bottom but for the bar (an F's arm, a T's bar or an
  // E's arms would cross it).
  for (int r = top; r <= bottom; ++r) {
    if (r >= barTop && r <= barBottom) continue;
    if (InkAt(ctx, r, mid)) return false;
  }
  return true;
}

}  // namespace

/*
 * ReadBrokenBarsAsH
 *   ctx   the decoded line
 * Returns the H's made, 0 for the fields left alone, -1 for a null context.
 * Notes:
 *   1. The crossbar of a serif H is thin beside its stems: in a photo's
 *      binarisation it breaks, most often in its middle, and the H falls in
 *      two halves, each a stem with a stub of bar, read as two stems ("I l",
 *      "F I", "I f") with or without a blank between them.
 *   2. Two stems stand for one H when the ink shows one: both upright, of
 *      one height (within an eighth) and standing at one height; apart by
 *      0.35 to 0.9 of their height (an H's counter; an l beside an f or a
 *      t, whose bar reaches toward it, stands closer); a stub of bar
 *      reaching from one toward the other for a tenth of their height at
 *      least, between 40% and 65% down (an H's bar sits near the middle, an
 *      f's or a t's at the small letters' top, nearer a third); when both
 *      stems have a stub, the two within an eighth of the height of each
 *      other. The bar breaks anywhere along it, so one stub is enough.
 *      The stub reaches farther than the stem's serifs at its top and
 *      bottom: an F's or an E's arm there is as long as its middle one.
 *   3. Nothing else lies between the stems but the bar and the serifs at
 *      their ends, and the middle column between them is blank but for the
 *      bar: an F's arm, an E's or a T's bar reaches it, an H's serif does
 *      not. Two letters set side by side have no stub toward each other.
 */
int ReadBrokenBarsAsH(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintTitle && f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty() || ctx->rows < kFewestStemRows) return 0;
  int made = 0;
  for (int k = 0; k + 1 < static_cast<int>(ctx->path.count); ++k) {
    if (!IsHalfHReading(ctx->path.items[k].code)) continue;
    int j = k + 1;
    if (ctx->path.items[j].code == ' ' && j + 1 < static_cast<int>(ctx->path.count)) ++j;
    if (!IsHalfHReading(ctx->path.items[j].code)) continue;
    const S_Character& x = ctx->path.items[k];
    const S_Character& y = ctx->path.items[j];
    Stem a, b;
    if (!FindStem(ctx, x.startColumn, x.endColumn, &a) || !FindStem(ctx, y.startColumn, y.endColumn, &b)) continue;
    const int h = std::max(a.Rows(), b.Rows());
    if (8 * std::abs(a.Rows() - b.Rows()) > h || 8 * std::abs(a.top - b.top) > h) continue;
    const int gap = b.left - a.right - 1;
    if (20 * gap < 7 * h || 10 * gap > 9 * h) continue;
    const int reach = std::max(1, h / 10);
    const int ra = StubRow(ctx, a, +1, reach, gap);
    const int rb = StubRow(ctx, b, -1, reach, gap);
    if (ra < 0 && rb < 0) continue;
    if (ra >= 0 && rb >= 0 && 8 * std::abs(ra - rb) > h) continue;
    const int row = ra >= 0 ? ra : rb;
    const int band = std::max(2, h / 8);
    if (!GapClearOffBar(ctx, a, b, row - band, row + band)) continue;
    S_Character& out = ctx->path.items[k];
    out.code = 'H';
    out.endColumn = y.endColumn;
    const int drop = j - k;
    for (int m = k + 1; m + drop < static_cast<int>(ctx->path.count); ++m) ctx->path.items[m] = ctx->path.items[m + drop];
    ctx->path.count -= static_cast<uint64_t>(drop);
    ++made;
  }
  return made;
}

}  // namespace engine
