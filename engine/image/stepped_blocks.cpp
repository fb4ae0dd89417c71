// Layout: wide blocks with a step.
//
//   SplitSteppedBlocks   split a block whose upper (or lower) half holds two
//                        columns of text above (below) a full-width part
//
// Such a block survives the row and column cuts because no empty row or column
// crosses it whole: the two columns are separated by a channel that ends where
// the full-width part begins.
#include "engine/image/layout_lines.h"
#include "engine/image/xy_cut.h"

namespace engine {

namespace {

struct Rect {
  int x0, x1, y0, y1;
};

bool StepRowFree(const LayoutWorkspace* ws, int r, int x0, int x1) {
  return RowRunAt(ws, x0, r) == RowRunAt(ws, x1, r);
}

// Ink-free columns of the rows (top, bottom] (bytes equal).
bool StepColumnFree(const LayoutWorkspace* ws, int c, int top, int bottom) {
  return ColumnRunAt(ws, c, top) == ColumnRunAt(ws, c, bottom);
}

// Finds a run of at least 8 ink-free columns (rows (top, bottom]) inside the ink
// extent of those rows, at least 27 columns in from both ends. Returns false when
// the ink extent is a third of the page wide or less, or no channel exists.
bool FindChannel(const LayoutWorkspace* ws, int x0, int x1, int top, int bottom, int* cs, int* ce) {
  int a = -1, b = -1;
  for (int x = x0 + 1; x <= x1 - 1; ++x) {
    if (ColumnRunAt(ws, x, bottom) > ColumnRunAt(ws, x, top)) {
      if (a < 0) a = x;
      b = x;
    }
  }
  if (a < 0 || b - a + 2 <= ws->width / 3) return false;
  int c = a + 27;
  while (c < b - 27) {
    if (!StepColumnFree(ws, c, top, bottom)) {
      ++c;
      continue;
    }
    int e = c;
    while (e + 1 < b && StepColumnFree(ws, e + 1, top, bottom)) ++e;
    if (e - c + 1 >= 8) {
      *cs = c;
      *ce = e;
      return true;
    }
    c = e + 1;
  }
  return false;
}

// Longest ink-free run of a part's rows, bounded by ink on its far side, whose
// near end lies between the part's last ink row and the channel's end row.
// dir = -1 scans upward (upper half), +1 downward (lower half).
bool FindStepRow(const LayoutWorkspace* ws, int px0, int px1, int pt, int pb, int endRow, int dir, int* step,
                 int* length) {
  int best = 0;
  if (dir < 0) {
    int r = pb - 1;
    while (r >= endRow && r > pt) {
      if (!StepRowFree(ws, r, px0, px1)) {
        --r;
        continue;
      }
      int t = r;
      while (t - 1 > pt && StepRowFree(ws, t - 1, px0, px1)) --t;
      if (t - 1 > pt && r - t + 1 > best) {
        best = r - t + 1;
        *step = r;
      }
      r = t - 1;
    }
  } else {
    int r = pt + 1;
    while (r <= endRow && r < pb) {
      if (!StepRowFree(ws, r, px0, px1)) {
        ++r;
        continue;
      }
      int t = r;
      while (t + 1 < pb && StepRowFree(ws, t + 1, px0, px1)) ++t;
      if (t + 1 < pb && t - r + 1 > best) {
        best = t - r + 1;
        *step = r;
      }
      r = t + 1;
    }
  }
  *length = best;
  return best > 0;
}

// Tries one half of the current block; fills up to four rectangles.
bool FindStep(const LayoutWorkspace* ws, bool lowerHalf, Rect* rects, int* count) {
  const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
  const int mid = (y0 + y1) / 2;
  const int dir = lowerHalf ? -1 : 1;  // direction the channel is followed in
  int cs, ce;
  const int top = lowerHalf ? mid : y0;
  const int bottom = lowerHalf ? y1 - 1 : mid;
  if (!FindChannel(ws, x0, x1, top, bottom, &cs, &ce)) return false;

  int bestStart = -1;
  int endRow = mid;
  for (int c = cs - 1; c <= ce - 8; ++c) {
    int r = mid;
    while (r + dir > y0 && r + dir < y1 && StepRowFree(ws, r + dir, c, c + 8)) r += dir;
    if (bestStart < 0 || (dir > 0 ? r > endRow : r < endRow)) {
      bestStart = c;
      endRow = r;
    }
  }
  if (bestStart < 0) return false;
  if (dir > 0 ? endRow >= y1 - 1 : endRow <= y0 + 1) return false;
  const int cc = bestStart + 4;

  int lt, lb, rt, rb;
  FitSpanRows(ws, x0, cc, y0, y1, &lt, &lb);
  FitSpanRows(ws, cc, x1, y0, y1, &rt, &rb);
  if (lb - lt < 15 || rb - rt < 15) return false;
  int stepL, lenL, stepR, lenR;
  if (dir > 0) {
    if (lb - 1 < endRow) return false;
    if (!FindStepRow(ws, x0, cc, lt, lb, endRow, -1, &stepL, &lenL)) return false;
    if (!FindStepRow(ws, cc, x1, rt, rb, endRow, -1, &stepR, &lenR)) return false;
  } else {
    if (lt + 1 > endRow) return false;
    if (!FindStepRow(ws, x0, cc, lt, lb, endRow, 1, &stepL, &lenL)) return false;
    if (!FindStepRow(ws, cc, x1, rt, rb, endRow, 1, &stepR, &lenR)) return false;
  }

  // Four rectangles: the full-width part is itself two columns.
  const int farStep = dir > 0 ? (stepL > stepR ? stepL : stepR) : (stepL < stepR ? stepL : stepR);
  int fs, fe;
  const bool split = dir > 0 ? FindChannel(ws, x0, x1, farStep, y1 - 1, &fs, &fe)
                             : FindChannel(ws, x0, x1, y0, farStep, &fs, &fe);
  if (split) {
    const int sc = (fs + fe) / 2;
    if (dir > 0) {
      rects[0] = {x0, cc, y0, stepL};
      rects[1] = {cc, x1, y0, stepR};
      rects[2] = {x0, sc, farStep, y1};
      rects[3] = {sc, x1, farStep, y1};
    } else {
      rects[0] = {x0, sc, y0, farStep};
      rects[1] = {sc, x1, y0, farStep};
      rects[2] = {x0, cc, stepL, y1};
      rects[3] = {cc, x1, stepR, y1};
    }
    *count = 4;
    return true;
  }

  const bool runsOk = (lenL >= 8 && lenR >= 4) || (lenR >= 8 && lenL >= 4);
  if (!runsOk) return false;
  // Cut row: the emptiest row across the block among the rows both runs share,
  // else among the rows between the two step rows.
  int lo, hi;
  if (dir > 0) {
    lo = (stepL - lenL + 1) > (stepR - lenR + 1) ? (stepL - lenL + 1) : (stepR - lenR + 1);
    hi = stepL < stepR ? stepL : stepR;
  } else {
    lo = stepL > stepR ? stepL : stepR;
    hi = (stepL + lenL - 1) < (stepR + lenR - 1) ? (stepL + lenL - 1) : (stepR + lenR - 1);
  }
  if (lo > hi) {
    lo = stepL < stepR ? stepL : stepR;
    hi = stepL < stepR ? stepR : stepL;
  }
  int cut = lo;
  int least = RowInk(ws, lo, x0, x1);
  for (int r = lo + 1; r <= hi; ++r) {
    const int ink = RowInk(ws, r, x0, x1);
    if (ink < least) {
      least = ink;
      cut = r;
    }
  }
  if (cut <= y0 || cut >= y1) return false;
  if (dir > 0) {
    rects[0] = {x0, cc, y0, cut};
    rects[1] = {cc, x1, y0, cut};
    rects[2] = {x0, x1, cut, y1};
  } else {
    rects[0] = {x0, x1, y0, cut};
    rects[1] = {x0, cc, cut, y1};
    rects[2] = {cc, x1, cut, y1};
  }
  *count = 3;
  return true;
}

}  // namespace

/*
 * SplitSteppedBlocks
 *   ws: every alive block wider than half the region and more than 28 high is
 *       examined
 * Returns 1, or -1 when an entry is written at list index 149.
 * Notes:
 *   1. The upper half is tried first: a channel of at least 8 ink-free columns
 *      is followed down from the middle row; where it ends, each side's step
 *      (its longest white run above the full-width text) gives the cut row.
 *   2. The lower half is tried the same way upside down when the upper half
 *      shows no step.
 *   3. Every rectangle is fitted to its ink; one without ink is not kept.
 */
int SplitSteppedBlocks(LayoutWorkspace* ws) {
  const int rw = ws->regionX1 - ws->regionX0;
  const int listed = WalkListedBlocks(ws, [&](int e, int /*start*/, int* count) {
    const int bw = ws->blockX1 - ws->blockX0;
    const int bh = ws->blockY1 - ws->blockY0;
    if (!(bw > rw / 2 && bh > 28)) return 0;
    Rect rects[4];
    int n = 0;
    if (!FindStep(ws, false, rects, &n) && !FindStep(ws, true, rects, &n)) return 0;
    for (int k = 0; k < n; ++k) {
      int fx0, fx1, fy0, fy1;
      FitSpanColumns(ws, rects[k].x0, rects[k].x1, rects[k].y0, rects[k].y1, &fx0, &fx1);
      if (fx1 - fx0 <= 1) continue;
      FitSpanRows(ws, fx0, fx1, rects[k].y0, rects[k].y1, &fy0, &fy1);
      if (fy1 - fy0 <= 1) continue;
      if (AppendLayoutEntry(ws, count, fx0, fx1, fy0, fy1) < 0) return -1;
    }
    ws->valid[e] = 0;
    return 0;
  });
  if (listed < 0) return -1;
  CompactLayoutList(ws, listed);
  return 1;
}

}  // namespace engine
