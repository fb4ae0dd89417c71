// Cutting a text block into bands (strips) and those into pieces.
//
//   Block cuts
//     SplitBlockIntoBands     wide block, across its rows
//     SplitBlockIntoStrips    tall block, across its columns
//
//   Band and strip cuts
//     SplitBandIntoPieces     band, across its columns, left to right
//     SplitStripIntoPieces    strip, across its rows, bottom up
//
// Cuts fall in gaps: lines without a strong grey step (lineStep below
// kBlankStep) for the block cuts, bright flat lines for the piece cuts. Long
// runs without a gap are cut at fixed intervals. Every list is built in a fixed
// local array and copied out only when it fits kMaxRanges.
#include "engine/image/band_segmentation.h"

#include <algorithm>

namespace engine {
namespace {

// A list of [start, end) ranges with room for one range past the limit, so that
// an overflow is noticed before anything is written past an array.
struct Ranges {
  int start[kRangeSlots + 1];
  int end[kRangeSlots + 1];
  int count = 0;
  bool overflow = false;

  // Appends a range; marks the list as overflowed instead of passing kMaxRanges.
  bool Push(int s, int e) {
    if (count >= kMaxRanges) {
      overflow = true;
      return false;
    }
    start[count] = s;
    end[count] = e;
    ++count;
    return true;
  }
  // Inserts a range at index i, moving the later ones up.
  bool Insert(int i, int s, int e) {
    if (count >= kMaxRanges) {
      overflow = true;
      return false;
    }
    for (int k = count; k > i; --k) {
      start[k] = start[k - 1];
      end[k] = end[k - 1];
    }
    start[i] = s;
    end[i] = e;
    ++count;
    return true;
  }
  // Removes ranges first .. last (inclusive).
  void Remove(int first, int last) {
    const int n = last - first + 1;
    for (int k = first; k + n < count; ++k) {
      start[k] = start[k + n];
      end[k] = end[k + n];
    }
    count -= n;
  }
};

void CopyOut(const Ranges& ranges, int* starts, int* ends, int* count) {
  if (ranges.overflow) {
    *count = 0;
    return;
  }
  for (int k = 0; k < ranges.count; ++k) {
    starts[k] = ranges.start[k];
    ends[k] = ranges.end[k];
  }
  *count = ranges.count;
}

// The two splitting walks shared by bands and strips: first every range higher
// than 192 lines is halved until it is not (the later half is walked next and
// may be halved again); then, with hmin the least height of that walk (192 at
// most), every range higher than 2 hmin (48 when hmin < 24) is halved once.
void SplitTallRanges(Ranges* ranges) {
  int hmin = 192;
  for (int i = 0; i < ranges->count; ++i) {
    while (ranges->end[i] - ranges->start[i] > 192) {
      const int mid = (ranges->start[i] + ranges->end[i]) / 2;
      if (!ranges->Insert(i + 1, mid, ranges->end[i])) return;
      ranges->end[i] = mid;
    }
    hmin = std::min(hmin, ranges->end[i] - ranges->start[i]);
  }
  const int limit = hmin < 24 ? 48 : 2 * hmin;
  for (int i = 0; i < ranges->count; ++i) {
    if (ranges->end[i] - ranges->start[i] > limit) {
      const int mid = (ranges->start[i] + ranges->end[i]) / 2;
      if (!ranges->Insert(i + 1, mid, ranges->end[i])) return;
      ranges->end[i] = mid;
      ++i;  // the new second half is not looked at again
    }
  }
}

// Gap scan shared by bands and strips over lines [scanFrom, end - 24): at a
// blank line the current range ends where the step stops decreasing, the next
// one starts after it (moved over further blank lines) and the scan goes on
// `resume` lines past the next non-blank line.
void ScanBlankGaps(const uint8_t* step, int rangeStart, int scanFrom, int end, int resume,
                   Ranges* ranges, int* currentStart) {
  auto blank = [&](int i) { return step[i] < kBlankStep; };
  int cur = rangeStart;
  int pos = scanFrom;
  while (pos < end - 24) {
    if (!blank(pos)) {
      ++pos;
      continue;
    }
    int m = pos;
    while (m + 1 < end && step[m + 1] < step[m]) ++m;
    if (!ranges->Push(cur, m)) break;
    int s = m + 1;
    if (s < end && blank(s)) {
      while (s + 1 < end && blank(s + 1)) ++s;
    }
    cur = s;
    const int nonBlank = (s < end && !blank(s)) ? s : s + 1;
    if (nonBlank >= end) break;
    pos = nonBlank + resume;
  }
  *currentStart = cur;
}

}  // namespace

/*
 * SplitBlockIntoBands
 *   work   current block (width, height) with lineStep over its rows
 *   count  out: number of bands in rowStart/rowEnd, 0 on overflow
 * Notes:
 *   1. The first band starts at the first non-blank row of rows 0..15 (16 when
 *      all are blank). On a block wider than 240 and at least 48 rows high the
 *      start moves past blank rows lying within 15 rows after it, and the end
 *      up to blank rows within 15 rows before it.
 *   2. Gaps are looked for from start + 24 while 24 rows remain before the end;
 *      the last band loses at most 15 blank rows at its end.
 *   3. Bands higher than 192 rows are halved, then those higher than twice the
 *      lowest band (48 when that is below 24) are halved once more.
 */
void SplitBlockIntoBands(BinarizationWork* work, int* count) {
  if (count == nullptr) return;
  *count = 0;
  if (work == nullptr) return;
  const int h = work->height;
  const int w = work->width;
  if (h < 1 || h > kProfileLength) return;
  const uint8_t* step = work->lineStep;
  auto blank = [&](int r) { return step[r] < kBlankStep; };

  int start = 16;
  for (int r = 0; r < 16 && r < h; ++r) {
    if (!blank(r)) {
      start = r;
      break;
    }
  }
  int end = h;
  if (w > 240 && h >= 48) {
    for (int i = start + 1; i <= start + 15 && i < h; ++i) {
      if (blank(i)) start = std::min(i + 1, h - 1);
    }
    for (int i = end - 1; i >= end - 15 && i >= 2; --i) {
      if (blank(i)) end = i;
    }
  }

  Ranges bands;
  int current = start;
  ScanBlankGaps(step, start, start + 24, end, 7, &bands, &current);
  if (!bands.overflow) {
    int e = end;
    for (int k = 0; k < 15 && e - 1 > current && blank(e - 1); ++k) --e;
    if (current < e) bands.Push(current, e);
  }
  if (!bands.overflow) SplitTallRanges(&bands);
  CopyOut(bands, work->rowStart, work->rowEnd, count);
}

/*
 * SplitBlockIntoStrips
 *   work   current block with lineStep over its columns
 *   count  out: number of strips in columnStart/columnEnd, 0 on overflow
 * Notes:
 *   1. As the band cut, except: the first strip starts at the first non-blank
 *      column of 0..18 (19 when all are blank) with no further trimming; gaps
 *      are looked for from column 24, only when w - 24 >= 25, and the scan goes
 *      on 19 columns past a gap; the last strip loses blank columns while its
 *      end is above w - 17.
 */
void SplitBlockIntoStrips(BinarizationWork* work, int* count) {
  if (count == nullptr) return;
  *count = 0;
  if (work == nullptr) return;
  const int w = work->width;
  if (w < 1 || w > kProfileLength) return;
  const uint8_t* step = work->lineStep;
  auto blank = [&](int c) { return step[c] < kBlankStep; };

  int start = 19;
  for (int c = 0; c < 19 && c < w; ++c) {
    if (!blank(c)) {
      start = c;
      break;
    }
  }
  const int end = w;
  Ranges strips;
  int current = start;
  if (w - 24 >= 25) ScanBlankGaps(step, start, 24, end, 19, &strips, &current);
  if (!strips.overflow) {
    int e = end;
    while (e > w - 17 && e - 1 > current && blank(e - 1)) --e;
    if (current < e) strips.Push(current, e);
  }
  if (!strips.overflow) SplitTallRanges(&strips);
  CopyOut(strips, work->columnStart, work->columnEnd, count);
}

namespace {

// Step thresholds and mean grey of a band or strip, and its gap tests.
struct GapRule {
  const BinarizationWork* work;
  int T;
  int G;
  int meanS;

  // A line may start a gap: brighter than the mean, flat or bright throughout,
  // and without a strong step.
  bool Starts(int i) const {
    const int s = work->lineSum[i];
    const int mn = work->lineDarkest[i];
    const int mx = work->lineBrightest[i];
    const int a = work->lineStep[i];
    return s > meanS && (mx - mn < 40 || mn > meanS) && (a < T || a < G || mn > meanS);
  }
  // A line carries a gap on.
  bool GoesOn(int i) const {
    const int s = work->lineSum[i];
    const int mn = work->lineDarkest[i];
    const int a = work->lineStep[i];
    return s > meanS && (a < T || a < G || mn > meanS);
  }
};

int ClampStepThreshold(int t) { return std::clamp(t, 8, 32); }

// Line i shows ink; `previous` is the neighbouring line looked at with it
// (-1 when there is none).
bool ShowsInk(const BinarizationWork* work, int i, int previous, int T) {
  const int a = work->lineStep[i];
  const int mn = work->lineDarkest[i];
  const int mx = work->lineBrightest[i];
  if (a > T && mn < 100) return true;
  if (mx - mn > 40) return true;
  if (previous >= 0 && work->lineStep[previous] > T && work->lineSum[previous] < mn) return true;
  return false;
}

// Drops stray pieces of a band: pieces far from the others, specks before wide
// gaps, and small trailing pieces.
void RemoveOutlierPieces(Ranges* p, int H) {
  if (p->count <= 3) return;
  int gapSum = 0;
  int gapCount = 0;
  for (int i = 1; i < p->count; ++i) {
    const int g = p->start[i] - p->end[i - 1];
    if (g < H) {
      gapSum += g;
      ++gapCount;
    }
  }
  const int avg = gapCount > 0 ? gapSum / gapCount : H;

  int i = 3;
  while (i < p->count) {
    const int g = p->start[i] - p->end[i - 1];
    if (g <= H || g <= 3 * avg) {
      ++i;
      continue;
    }
    const int span = p->end[i - 1] - p->start[0];
    if (2 * span < g && span > 5 * H) {
      p->count = i;
      break;
    }
    const bool isLast = i == p->count - 1;
    const int width = p->end[i] - p->start[i];
    if ((isLast && width < 2 * H && 2 * g > 3 * H) ||
        (!isLast && width * 5 / 2 < p->start[i + 1] - p->end[i])) {
      p->Remove(i, i);
      continue;
    }
    int j = i;
    while (j + 1 < p->count && p->start[j + 1] - p->end[j] <= H) ++j;
    const int after = (j == p->count - 1) ? 0 : p->start[j + 1] - p->end[j];
    if (p->end[j] - p->start[i] > 2 * H || (2 * after <= 3 * H && g <= 2 * H)) {
      i = j + 1;
    } else {
      p->Remove(i, j);
      i = j + 2;
    }
  }

  while (p->count > 3) {
    const int g = p->start[p->count - 1] - p->end[p->count - 2];
    const int wl = p->end[p->count - 1] - p->start[p->count - 1];
    if (g > 3 * avg && (wl * 5 / 2 < g || wl < H / 10)) {
      --p->count;
    } else {
      break;
    }
  }
}

}  // namespace

/*
 * SplitBandIntoPieces
 *   work       band profiles over its columns 0 .. width - 1
 *   count      out: pieces in columnStart/columnEnd, left to right
 *   reference  out: the band's mean column grey meanS (0 with no piece)
 *   H          band height in rows
 * Notes:
 *   1. T = a quarter of the greatest step (columns 2..), within 8..32. The
 *      band ends at its last column that shows ink; fewer than two strong
 *      columns mean no usable text.
 *   2. Pieces end at gap columns; a piece grown to H columns is cut there, so
 *      continuous text gives pieces of H columns. Small pieces between two
 *      gaps are joined to the piece before them.
 *   3. With more than three pieces, pieces far behind the others and specks
 *      before wide gaps are dropped, and small trailing pieces after a wide gap.
 */
void SplitBandIntoPieces(BinarizationWork* work, int* count, int* reference, int H) {
  if (count != nullptr) *count = 0;
  if (reference != nullptr) *reference = 0;
  if (work == nullptr || count == nullptr || reference == nullptr) return;
  const int w = work->width;
  if (w < 1 || w > kProfileLength || H < 1) return;
  const int* S = work->lineSum;
  const uint8_t* A = work->lineStep;

  int T = 8;
  if (w >= 3) {
    int greatest = 0;
    for (int c = 2; c < w; ++c) greatest = std::max(greatest, static_cast<int>(A[c]));
    T = ClampStepThreshold(greatest / 4);
  }
  int last = w - 1;
  while (last > 1 && !ShowsInk(work, last, last - 1, T)) --last;
  if (last < 1) return;

  int strong = 0;
  int strongSum = 0;
  int sumS = 0;
  for (int c = 1; c <= last; ++c) {
    if (A[c] > T) {
      ++strong;
      strongSum += A[c];
    }
    sumS += S[c];
  }
  const int meanS = sumS / (last < 2 ? 1 : last);
  if (strong < 2) return;
  const int meanA = strongSum / strong;
  const GapRule gap{work, T, meanA <= 80 ? meanA / 2 : 40, meanS};

  int first = -1;
  for (int c = 0; c < w; ++c) {
    if (S[c] <= meanS || A[c] >= T) {
      first = c;
      break;
    }
  }
  if (first < 0) return;

  Ranges p;
  p.Push(first, first);  // the current piece; its end is set when it closes
  int c = first + 1;
  while (c <= last && !p.overflow) {
    int looked;
    int next;
    const int cur = p.count - 1;
    if (gap.Starts(c)) {
      int ge = c;
      while (ge + 1 <= last && gap.GoesOn(ge + 1)) ++ge;
      const int ps = p.start[cur];
      const bool mergeBack = cur > 0 && c - ps < H && p.start[cur] == p.end[cur - 1] &&
                             c - p.start[cur - 1] < 2 * H;
      if (mergeBack) {
        p.end[cur - 1] = c;
        p.start[cur] = ge;
      } else if (!(c - ps <= H / 3 && ge - c <= c - ps)) {
        p.end[cur] = c;
        p.Push(ge, ge);
      }
      looked = ge + 1;
      next = ge + 2;
    } else {
      looked = c;
      next = c + 1;
    }
    while (!p.overflow && p.start[p.count - 1] + H < looked) {
      const int k = p.count - 1;
      p.end[k] = p.start[k] + H;
      p.Push(p.end[k], p.end[k]);
    }
    c = next;
  }
  if (p.overflow) return;

  // Close the current piece.
  const int cur = p.count - 1;
  const int s = p.start[cur];
  if (s < last - 1) {
    if (last + 1 - s < H && cur > 0 && s == p.end[cur - 1] &&
        last + 1 - p.start[cur - 1] < 2 * H) {
      p.end[cur - 1] = last + 1;
      p.count = cur;
    } else {
      p.end[cur] = last + 1;
    }
  } else {
    p.count = cur;
  }

  RemoveOutlierPieces(&p, H);
  CopyOut(p, work->columnStart, work->columnEnd, count);
  if (*count > 0) *reference = meanS;
}

/*
 * SplitStripIntoPieces
 *   work   strip profiles over its rows 0 .. height - 1
 *   count  out: pieces in rowStart/rowEnd, listed from the bottom up
 *   W      strip width in columns
 * Notes:
 *   1. T = three eighths of the greatest step (rows 2..), within 8..32. The
 *      strip runs from its first inked row to its last row, less bright flat
 *      rows at the bottom; more than 24 strong rows are needed.
 *   2. Walking upwards, pieces begin at gap rows and are cut every W rows; a
 *      small piece between two gaps is joined to the piece below it.
 */
void SplitStripIntoPieces(BinarizationWork* work, int* count, int W) {
  if (count == nullptr) return;
  *count = 0;
  if (work == nullptr) return;
  const int h = work->height;
  if (h < 1 || h > kProfileLength || W < 1) return;
  const int* S = work->lineSum;
  const uint8_t* A = work->lineStep;

  int T = 8;
  if (h >= 3) {
    int greatest = 0;
    for (int r = 2; r < h; ++r) greatest = std::max(greatest, static_cast<int>(A[r]));
    T = ClampStepThreshold(3 * greatest / 8);
  }
  int first = h;
  for (int r = 0; r < h; ++r) {
    if (ShowsInk(work, r, r + 1 < h ? r + 1 : -1, T)) {
      first = r;
      break;
    }
  }
  if (first >= h) return;
  int strong = 0;
  int strongSum = 0;
  int sumS = 0;
  for (int r = first; r < h; ++r) {
    if (A[r] > T) {
      ++strong;
      strongSum += A[r];
    }
    sumS += S[r];
  }
  if (strong <= 24) return;
  const int meanS = sumS / (h - first);
  const int meanA = strongSum / strong;
  const GapRule gap{work, T, meanA <= 80 ? meanA / 2 : 40, meanS};

  int last = h - 1;
  while (last > first && S[last] > meanS && A[last] < T) --last;

  // Pieces from the bottom up; the current piece's start is open.
  Ranges p;
  p.Push(last + 1, last + 1);
  // The previous piece (below the current one) may take the current piece's
  // rows up to row `to` instead of a new cut.
  auto mergesDown = [&](int cur, int to) {
    const int pe = p.end[cur];
    return cur > 0 && pe - to < W && p.start[cur - 1] == pe && p.end[cur - 1] - to < 2 * W;
  };
  int r = last - 1;
  while (r >= first && !p.overflow) {
    int looked;
    int next;
    const int cur = p.count - 1;
    if (gap.Starts(r)) {
      int gs = r;
      while (gs - 1 >= first && gap.GoesOn(gs - 1)) --gs;
      const int pe = p.end[cur];
      if (mergesDown(cur, r)) {
        p.start[cur - 1] = r;
        p.end[cur] = gs;
      } else {
        p.start[cur] = r;
        if (pe - r > W / 3 || pe - r < r - gs) p.Push(gs, gs);
      }
      looked = gs - 1;
      next = gs - 2;
    } else {
      looked = r;
      next = r - 1;
    }
    while (!p.overflow && looked < p.end[p.count - 1] - W) {
      const int k = p.count - 1;
      p.start[k] = p.end[k] - W;
      p.Push(p.start[k], p.start[k]);
    }
    r = next;
  }
  if (p.overflow) return;

  const int cur = p.count - 1;
  if (first + 2 < p.end[cur]) {
    if (mergesDown(cur, first)) {
      p.start[cur - 1] = first;
      p.count = cur;
    } else {
      p.start[cur] = first;
    }
  } else {
    p.count = cur;
  }
  CopyOut(p, work->rowStart, work->rowEnd, count);
}

}  // namespace engine
