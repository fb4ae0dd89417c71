// X-Y cut of the layout into rectangles.
//
//   Running ink counts      BuildInkRuns, RowInk, ColumnInk, RowRunAt,
//                           ColumnRunAt, PagePixel
//   White paths             IsRowPassable, IsColumnPassable
//   List and parts          AppendLayoutEntry, CompactLayoutList, LoadLayoutBlock,
//                           RemovePart, AppendPart, RemoveNarrowParts,
//                           RemoveLowParts, AppendPartsLastFirst
//   Fitting to ink          FitSpanColumns, FitSpanRows, FitPartColumns,
//                           FitPartRows, FitRowPartsToInk, FitColumnPartsToInk,
//                           RefinePartRowEdges
//   Coarse cut passes       CutAtRowGaps, CutAtColumnGaps, CutAlongWhitePaths
//
// Every ink question is two byte reads from the running counts; the white-path
// test is the only walk over pixels. Reads outside the page are answered as paper
// (and as a zero run byte), so a rectangle that touches the page edge is safe.
#include "engine/image/xy_cut.h"

#include <cstdlib>

#include "engine/image/layout_lines.h"

namespace engine {

namespace {

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void ClearParts(LayoutWorkspace* ws) {
  for (int k = 0; k < kLayoutPartSlots; ++k) {
    ws->partX0[k] = 0;
    ws->partX1[k] = 0;
    ws->partY0[k] = 0;
    ws->partY1[k] = 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Running ink counts
// ---------------------------------------------------------------------------

/*
 * BuildInkRuns
 *   page: the binary page, ws->width x ws->height
 *   ws:   receives rowInkRun and columnInkRun
 * Notes:
 *   1. Counts are bytes (modulo 256); row 0 and column 0 stay 0, so the ink of a
 *      span a+1 .. b is always the difference of the bytes at b and at a.
 */
void BuildInkRuns(const uint8_t* page, LayoutWorkspace* ws) {
  if (page == nullptr || ws->rowInkRun == nullptr || ws->columnInkRun == nullptr) return;
  const int w = ws->width;
  const int h = ws->height;
  for (int y = 1; y < h; ++y) {
    for (int x = 1; x < w; ++x) {
      const int ink = page[y * w + x] == 0 ? 1 : 0;
      ws->rowInkRun[y * w + x] = static_cast<uint8_t>(ws->rowInkRun[y * w + x - 1] + ink);
      ws->columnInkRun[y * w + x] = static_cast<uint8_t>(ws->columnInkRun[(y - 1) * w + x] + ink);
    }
  }
}

int RowRunAt(const LayoutWorkspace* ws, int x, int y) {
  if (x < 0 || y < 0 || x >= ws->width || y >= ws->height) return 0;
  return ws->rowInkRun[y * ws->width + x];
}

int ColumnRunAt(const LayoutWorkspace* ws, int x, int y) {
  if (x < 0 || y < 0 || x >= ws->width || y >= ws->height) return 0;
  return ws->columnInkRun[y * ws->width + x];
}

int PagePixel(const LayoutWorkspace* ws, int x, int y) {
  if (x < 0 || y < 0 || x >= ws->width || y >= ws->height) return 255;
  return ws->page[y * ws->width + x];
}

int RowInk(const LayoutWorkspace* ws, int y, int a, int b) {
  return RowRunAt(ws, b, y) - RowRunAt(ws, a, y);
}

int ColumnInk(const LayoutWorkspace* ws, int x, int a, int b) {
  return ColumnRunAt(ws, x, b) - ColumnRunAt(ws, x, a);
}

// ---------------------------------------------------------------------------
// White paths
// ---------------------------------------------------------------------------

/*
 * IsRowPassable
 *   j:      the row tested
 *   x0, x1: the rectangle's columns
 * Returns 1 when passable, 0 when blocked.
 * Notes:
 *   1. Only 0 is ink; an ink run ends at the nearest paper (255) pixel to its
 *      left, so the grey fill of a rotation never ends a run.
 *   2. A run is bypassed when the row below (or else the row above) has no ink
 *      over the run and one column beyond it; the walk then skips past it.
 */
int IsRowPassable(const LayoutWorkspace* ws, int j, int x0, int x1) {
  int x = x1 - 1;
  while (x > x0) {
    if (PagePixel(ws, x, j) != 0) {
      --x;
      continue;
    }
    if (PagePixel(ws, x, j + 1) == 0 && PagePixel(ws, x, j - 1) == 0) return 0;
    int h = x - 1;
    while (h > x0 && PagePixel(ws, h, j) != 255) --h;
    if (h < x0) h = x0;
    const bool belowFree = RowRunAt(ws, x + 1, j + 1) == RowRunAt(ws, h, j + 1);
    const bool aboveFree = RowRunAt(ws, x + 1, j - 1) == RowRunAt(ws, h, j - 1);
    if (!belowFree && !aboveFree) return 0;
    x = h - 2;
  }
  return 1;
}

/*
 * IsColumnPassable
 *   i:      the column tested
 *   y0, y1: the rectangle's rows
 * Returns 1 when passable, 0 when blocked. The row test turned by a quarter.
 */
int IsColumnPassable(const LayoutWorkspace* ws, int i, int y0, int y1) {
  int y = y1 - 1;
  while (y > y0) {
    if (PagePixel(ws, i, y) != 0) {
      --y;
      continue;
    }
    if (PagePixel(ws, i - 1, y) == 0 && PagePixel(ws, i + 1, y) == 0) return 0;
    int h = y - 1;
    while (h > y0 && PagePixel(ws, i, h) != 255) --h;
    if (h < y0) h = y0;
    const bool rightFree = ColumnRunAt(ws, i + 1, y + 1) == ColumnRunAt(ws, i + 1, h);
    const bool leftFree = ColumnRunAt(ws, i - 1, y + 1) == ColumnRunAt(ws, i - 1, h);
    if (!rightFree && !leftFree) return 0;
    y = h - 2;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// List and parts
// ---------------------------------------------------------------------------

/*
 * AppendLayoutEntry
 * Returns 1, or -1 when the entry was written at index 149 (the pass must stop)
 * or no slot is left.
 * Notes:
 *   1. The entry at index 149 is written before the failure is reported, so a
 *      failed pass leaves the list as it stood; nothing is ever written past it.
 */
int AppendLayoutEntry(LayoutWorkspace* ws, int* count, int x0, int x1, int y0, int y1) {
  const int k = *count;
  if (k < 0 || k >= kLayoutListEntries) return -1;
  ws->blocks[k].x0 = static_cast<int16_t>(x0);
  ws->blocks[k].x1 = static_cast<int16_t>(x1);
  ws->blocks[k].y0 = static_cast<int16_t>(y0);
  ws->blocks[k].y1 = static_cast<int16_t>(y1);
  ws->valid[k] = 1;
  *count = k + 1;
  return k >= kLayoutListEntries - 1 ? -1 : 1;
}

void CompactLayoutList(LayoutWorkspace* ws, int count) {
  if (count > kLayoutListEntries) count = kLayoutListEntries;
  int n = 0;
  for (int k = 0; k < count; ++k) {
    if (!ws->valid[k]) continue;
    ws->blocks[n] = ws->blocks[k];
    ws->valid[n] = 1;
    ++n;
  }
  for (int k = n; k < kLayoutListEntries; ++k) ws->valid[k] = 0;
  ws->blockCount = n;
}

void LoadLayoutBlock(LayoutWorkspace* ws, int k) {
  ws->blockX0 = ws->blocks[k].x0;
  ws->blockX1 = ws->blocks[k].x1;
  ws->blockY0 = ws->blocks[k].y0;
  ws->blockY1 = ws->blocks[k].y1;
}

int RemovePart(LayoutWorkspace* ws, int k, int count) {
  if (k < 0 || k >= count) return count;
  for (int i = k; i + 1 < count; ++i) {
    ws->partX0[i] = ws->partX0[i + 1];
    ws->partX1[i] = ws->partX1[i + 1];
    ws->partY0[i] = ws->partY0[i + 1];
    ws->partY1[i] = ws->partY1[i + 1];
  }
  return count - 1;
}

int AppendPart(LayoutWorkspace* ws, int count, int x0, int x1, int y0, int y1) {
  if (count < 0 || count >= kLayoutPartSlots) return count;
  ws->partX0[count] = x0;
  ws->partX1[count] = x1;
  ws->partY0[count] = y0;
  ws->partY1[count] = y1;
  return count + 1;
}

int RemoveNarrowParts(LayoutWorkspace* ws, int count) {
  int k = 0;
  while (k < count) {
    if (ws->partX1[k] - ws->partX0[k] < 7) {
      count = RemovePart(ws, k, count);
    } else {
      ++k;
    }
  }
  return count;
}

int RemoveLowParts(LayoutWorkspace* ws, int count) {
  int k = 0;
  while (k < count) {
    if (ws->partY1[k] - ws->partY0[k] < 5) {
      count = RemovePart(ws, k, count);
    } else {
      ++k;
    }
  }
  return count;
}

/*
 * AppendPartsLastFirst
 * Notes:
 *   1. Parts are held bottom (right) first, so appending them last first lists
 *      the block's pieces top (left) first.
 */
int AppendPartsLastFirst(LayoutWorkspace* ws, int* listCount, int count) {
  for (int j = count - 1; j >= 0; --j) {
    if (AppendLayoutEntry(ws, listCount, ws->partX0[j], ws->partX1[j], ws->partY0[j], ws->partY1[j]) < 0) {
      return -1;
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Fitting to ink
// ---------------------------------------------------------------------------

/*
 * FitSpanColumns
 * Notes:
 *   1. A column has no ink when its run byte at y0 is at least the byte at y1.
 *   2. The last column is searched from x1 - 1 down, never to or below the new
 *      left edge, so an inkless span ends one column wide.
 */
void FitSpanColumns(const LayoutWorkspace* ws, int x0, int x1, int y0, int y1, int* fx0, int* fx1) {
  int c = x0 + 1;
  while (c <= x1 - 1 && ColumnRunAt(ws, c, y0) >= ColumnRunAt(ws, c, y1)) ++c;
  if (c > x1 - 1) c = x1;
  const int left = c - 1;
  int d = x1 - 1;
  while (d > left && ColumnRunAt(ws, d, y0) >= ColumnRunAt(ws, d, y1)) --d;
  *fx0 = left;
  *fx1 = d + 1;
}

void FitSpanRows(const LayoutWorkspace* ws, int x0, int x1, int y0, int y1, int* fy0, int* fy1) {
  int r = y0 + 1;
  while (r <= y1 - 1 && RowRunAt(ws, x0, r) >= RowRunAt(ws, x1, r)) ++r;
  if (r > y1 - 1) r = y1;
  const int top = r - 1;
  int d = y1 - 1;
  while (d > top && RowRunAt(ws, x0, d) >= RowRunAt(ws, x1, d)) --d;
  *fy0 = top;
  *fy1 = d + 1;
}

int FitPartColumns(LayoutWorkspace* ws, int count, int removeThin) {
  int k = 0;
  while (k < count) {
    FitSpanColumns(ws, ws->blockX0, ws->blockX1, ws->partY0[k], ws->partY1[k], &ws->partX0[k],
                   &ws->partX1[k]);
    if (removeThin && ws->partX1[k] - ws->partX0[k] <= 6) {
      count = RemovePart(ws, k, count);
      continue;
    }
    ++k;
  }
  return count;
}

int FitPartRows(LayoutWorkspace* ws, int count, int removeThin) {
  int k = 0;
  while (k < count) {
    FitSpanRows(ws, ws->partX0[k], ws->partX1[k], ws->blockY0, ws->blockY1, &ws->partY0[k],
                &ws->partY1[k]);
    if (removeThin && ws->partY1[k] - ws->partY0[k] <= 6) {
      count = RemovePart(ws, k, count);
      continue;
    }
    ++k;
  }
  return count;
}

void FitRowPartsToInk(LayoutWorkspace* ws) {
  ws->rowPartCount = FitPartColumns(ws, ws->rowPartCount, 1);
}

void FitColumnPartsToInk(LayoutWorkspace* ws) {
  ws->columnPartCount = FitPartRows(ws, ws->columnPartCount, 1);
}

void RefinePartRowEdges(LayoutWorkspace* ws, int count) {
  for (int k = 0; k < count; ++k) {
    const int a = ws->partX0[k];
    const int b = ws->partX1[k];
    const int top = ws->partY0[k];
    if (RowRunAt(ws, b, top) > RowRunAt(ws, a, top)) {
      for (int r = top - 1; r >= top - 3 && r >= 0; --r) {
        if (RowRunAt(ws, a, r) == RowRunAt(ws, b, r)) {
          ws->partY0[k] = r;
          break;
        }
      }
    }
    const int bottom = ws->partY1[k];
    if (RowRunAt(ws, b, bottom) > RowRunAt(ws, a, bottom)) {
      for (int r = bottom + 1; r <= bottom + 3 && r < ws->height; ++r) {
        if (RowRunAt(ws, a, r) == RowRunAt(ws, b, r)) {
          ws->partY1[k] = r;
          break;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Coarse cut passes
// ---------------------------------------------------------------------------

namespace {

// Shared end of a pass: more than 74 entries fail it, otherwise the list is
// compacted. A failed pass leaves blockCount as it was.
int FinishPass(LayoutWorkspace* ws, int count, int limitEntries) {
  if (limitEntries && count > kLayoutListLimit) return -1;
  CompactLayoutList(ws, count);
  return 1;
}

bool RowEmpty(const LayoutWorkspace* ws, int r, int x0, int x1, int t) {
  return RowInk(ws, r, x0, x1) < t;
}

// Column emptiness of the column cut: below the threshold, except that a column
// with exactly two ink pixels fewer than 14 rows apart counts as ink.
bool ColumnEmpty(const LayoutWorkspace* ws, int c, int y0, int y1, int t) {
  const int ink = ColumnInk(ws, c, y0, y1 - 1);
  if (ink >= t) return false;
  if (ink == 2) {
    int first = -1;
    int last = -1;
    for (int y = y0; y <= y1 - 1; ++y) {
      if (PagePixel(ws, c, y) == 0) {
        if (first < 0) first = y;
        last = y;
      }
    }
    if (first >= 0 && last - first < 14) return false;
  }
  return true;
}

// Merges neighbouring parts of a row cut (part j above part j - 1).
int MergeRowParts(LayoutWorkspace* ws, int count, int rw, int rh) {
  int j = 1;
  while (j < count) {
    const int gap = ws->partY0[j - 1] - ws->partY1[j];
    const int wl = ws->partX1[j - 1] - ws->partX0[j - 1];
    const int wu = ws->partX1[j] - ws->partX0[j];
    const int cl = (ws->partX0[j - 1] + ws->partX1[j - 1]) / 2;
    const int cu = (ws->partX0[j] + ws->partX1[j]) / 2;
    bool merge = gap < 11 && wl <= rw * 3 / 4 && wu <= rw * 3 / 4;
    if (merge) {
      const bool close = gap < std::abs(cl - cu);
      const bool alike = wl > wu * 3 / 4 && wu > wl * 3 / 4;
      const bool tall = rw < rh && (wl > 4 * wu || wu > 4 * wl);
      merge = close || alike || tall;
    }
    if (merge) {
      merge = (ws->partX0[j] < cl && cl < ws->partX1[j]) ||
              (ws->partX0[j - 1] < cu && cu < ws->partX1[j - 1]);
    }
    if (!merge) {
      ++j;
      continue;
    }
    ws->partY0[j - 1] = ws->partY0[j];
    if (ws->partX0[j] < ws->partX0[j - 1]) ws->partX0[j - 1] = ws->partX0[j];
    if (ws->partX1[j] > ws->partX1[j - 1]) ws->partX1[j - 1] = ws->partX1[j];
    count = RemovePart(ws, j, count);
  }
  return count;
}

// Merges neighbouring parts of a column cut (part j right of part j - 1).
int MergeColumnParts(LayoutWorkspace* ws, int count, int rw, int rh) {
  int j = 1;
  while (j < count) {
    const int gap = ws->partX0[j] - ws->partX1[j - 1];
    const int hl = ws->partY1[j - 1] - ws->partY0[j - 1];
    const int hr = ws->partY1[j] - ws->partY0[j];
    const int cl = (ws->partY0[j - 1] + ws->partY1[j - 1]) / 2;
    const int cr = (ws->partY0[j] + ws->partY1[j]) / 2;
    bool merge = gap <= 10 && hl <= rh * 3 / 4 && hr <= rh * 3 / 4;
    if (merge) {
      const bool close = gap < std::abs(cl - cr);
      const bool alike = hl > hr * 3 / 4 && hr > hl * 3 / 4;
      const bool wide = rh < rw && (hl > 4 * hr || hr > 4 * hl);
      merge = close || alike || wide;
    }
    if (merge) {
      merge = (ws->partY0[j] < cl && cl < ws->partY1[j]) ||
              (ws->partY0[j - 1] < cr && cr < ws->partY1[j - 1]);
    }
    if (!merge) {
      ++j;
      continue;
    }
    ws->partX1[j - 1] = ws->partX1[j];
    if (ws->partY0[j] < ws->partY0[j - 1]) ws->partY0[j - 1] = ws->partY0[j];
    if (ws->partY1[j] > ws->partY1[j - 1]) ws->partY1[j - 1] = ws->partY1[j];
    count = RemovePart(ws, j, count);
  }
  return count;
}

// Whether white-path part k is kept: more than 6 pixels both ways, or, among
// standing lines (notes 3 and 4 of CutAlongWhitePaths), a standing line of
// small print (IsStandingSmallPrintLine).
bool IsKeptPart(const LayoutWorkspace* ws, int k, bool standingLines) {
  const int w = ws->partX1[k] - ws->partX0[k];
  const int h = ws->partY1[k] - ws->partY0[k];
  return (w > 6 && h > 6) || (standingLines && IsStandingSmallPrintLine(w, h));
}

// Whether the parts a white-path cut keeps (IsKeptPart) hold the current
// block's ink: false when three or more adjacent inked rows (wide block) or
// columns (tall block) lie outside every such part, which is a text line the
// cut would drop.
bool PartsHoldInk(const LayoutWorkspace* ws, int n, bool wide, bool standingLines) {
  const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
  const int first = wide ? y0 + 1 : x0 + 1;
  const int last = wide ? y1 - 1 : x1 - 1;
  int run = 0;
  for (int i = first; i <= last; ++i) {
    const int ink = wide ? RowInk(ws, i, x0, x1) : ColumnInk(ws, i, y0, y1);
    bool inside = ink <= 0;
    for (int k = 0; k < n && !inside; ++k) {
      if (!IsKeptPart(ws, k, standingLines)) continue;
      inside = wide ? (ws->partY0[k] < i && i < ws->partY1[k]) : (ws->partX0[k] < i && i < ws->partX1[k]);
    }
    run = inside ? 0 : run + 1;
    if (run >= 3) return false;
  }
  return true;
}

// Fewest standing lines side by side that make a standing card's block.
constexpr int kLeastStandingLines = 3;

// Whether the n parts of a column cut are lines standing side by side (a
// standing card on the page on its side): three kept parts or more, each
// three times as high as wide or more.
bool AreStandingLines(const LayoutWorkspace* ws, int n) {
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    if (!IsKeptPart(ws, k, true)) continue;
    if (ws->partY1[k] - ws->partY0[k] < 3 * (ws->partX1[k] - ws->partX0[k])) return false;
    ++kept;
  }
  return kept >= kLeastStandingLines;
}

// Whether the n parts of a tall block's column cut are all standing lines of
// small print (IsStandingSmallPrintLine), three or more.
bool AreStandingSmallPrintLines(const LayoutWorkspace* ws, int n) {
  for (int k = 0; k < n; ++k) {
    if (!IsStandingSmallPrintLine(ws->partX1[k] - ws->partX0[k], ws->partY1[k] - ws->partY0[k])) return false;
  }
  return n >= kLeastStandingLines;
}

// One pass of the cuts over the blocks listed when it starts (see
// WalkListedBlocks), the list then checked against its limit and compacted.
template <typename CutBlock>
int RunCutPass(LayoutWorkspace* ws, CutBlock cutBlock) {
  const int count = WalkListedBlocks(ws, cutBlock);
  return count < 0 ? -1 : FinishPass(ws, count, 1);
}

// The current block's parts between white paths across it: stacked parts at
// rows for a wide block, side-by-side parts at columns for a tall one (the
// same walk along either axis). Returns the part count, or -1 at the part
// limit.
int SplitAtWhitePaths(LayoutWorkspace* ws, bool wide) {
  const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
  int* lo = wide ? ws->partY0 : ws->partX0;  // the parts' edges along the walk
  int* hi = wide ? ws->partY1 : ws->partX1;
  const int a0 = wide ? y0 : x0, a1 = wide ? y1 : x1;
  auto passable = [&](int j) { return wide ? IsRowPassable(ws, j, x0, x1) : IsColumnPassable(ws, j, y0, y1); };
  auto ink = [&](int j) { return wide ? RowInk(ws, j, x0, x1) : ColumnInk(ws, j, y0, y1); };
  int k = 0;
  lo[0] = a0;
  for (int j = a0 + 2; j < a1 - 1; ++j) {
    if (!passable(j)) {
      hi[k] = j;
      continue;
    }
    const int tested = j;
    if (hi[k] > 0) {
      if (ink(j + 1) < ink(j)) ++j;
      hi[k] = j;
      if (k >= kLayoutPartSlots - 1) return -1;
      ++k;
    }
    lo[k] = ink(j - 1) < ink(tested) ? j - 1 : j;
  }
  int n = k;
  if (hi[k] == a1 - 2) {
    hi[k] = a1;
    n = k + 1;
  }
  for (int j = 0; j < n; ++j) {
    if (wide) {
      FitSpanColumns(ws, x0, x1, ws->partY0[j], ws->partY1[j], &ws->partX0[j], &ws->partX1[j]);
    } else {
      FitSpanRows(ws, ws->partX0[j], ws->partX1[j], y0, y1, &ws->partY0[j], &ws->partY1[j]);
    }
  }
  return n;
}

// Note 1 of CutAtRowGaps, for the row cut of a block bw x bh in a region
// rw x rh (the column cut passes both turned): false for a small block that
// spans the region neither way.
bool WantsGapCut(int bw, int bh, int rw, int rh) {
  bool small;
  if (rh < rw) {
    small = bh <= 48 || bw < rw / 4;
  } else {
    small = (bw < bh / 2 && bw <= 48) || bh < rh / 2 || bw < rw / 4;
  }
  return bw >= rw * 15 / 16 || bh >= rh * 15 / 16 || !small;
}

// One axis of the gap cuts: the row cut walks down from the block's top row,
// the column cut right from its left column. Part k runs from nearEdge[k] to
// farEdge[k] along the walk.
struct GapAxis {
  bool rows;
  int from, to;  // the block's first and last line along the walk
  int step;      // -1 down the rows, +1 along the columns
  int reach;     // a gap grows to within this many lines of to
  int* nearEdge;
  int* farEdge;
};

// Lists the parts of the block between gaps of four empty lines or more
// (lines lo .. hi across the walk, emptiness threshold t) in the workspace's
// part arrays. Returns their count, or -1 when the part slots run out.
int CutAtGaps(LayoutWorkspace* ws, const GapAxis& a, int lo, int hi, int t) {
  auto empty = [&](int line) {
    return a.rows ? RowEmpty(ws, line, lo, hi, t) : ColumnEmpty(ws, line, lo, hi, t);
  };
  ClearParts(ws);
  a.nearEdge[0] = a.from;
  int k = 0;
  int line = a.from + 7 * a.step;
  while (a.step * (a.to - line) > 7) {
    if (!empty(line)) {
      line += a.step;
      continue;
    }
    int g = line;
    while (a.step * (a.to - (g + a.step)) >= a.reach && empty(g + a.step)) g += a.step;
    if (a.step * (g - line) >= 3) {
      if (k >= kLayoutPartSlots - 1) return -1;
      a.farEdge[k] = line;
      a.nearEdge[k + 1] = g;
      ++k;
    }
    line = g + 2 * a.step;
  }
  a.farEdge[k] = a.to;
  return k + 1;
}

}  // namespace

/*
 * CutAtRowGaps
 *   ws: the workspace with the list, the run images and the region
 * Returns 1, or -1 on a capacity limit (100th gap, list index 149, more than 74
 * entries at the end).
 * Notes:
 *   1. Small blocks (by the region's shape) are left alone unless they span
 *      nearly the whole region one way.
 *   2. Parts are listed from the bottom up and appended topmost first.
 *   3. A block that yields a single part stays as it is.
 */
int CutAtRowGaps(LayoutWorkspace* ws) {
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  return RunCutPass(ws, [&](int e, int start, int* count) {
    const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
    const int bw = x1 - x0, bh = y1 - y0;
    if (!WantsGapCut(bw, bh, rw, rh)) return 0;
    int n = CutAtGaps(ws, GapAxis{true, y1, y0, -1, 1, ws->partY1, ws->partY0}, x0, x1, Clamp(bw / 16, 1, 3));
    if (n < 0) return -1;

    if (start == 1 || bh < bw) n = RemoveLowParts(ws, n);
    if (n == 0) {
      ws->valid[e] = 0;
      return 0;
    }
    if (n == 1) return 0;

    if (n > 2 && rw < rh && bw < rw * 7 / 8) {
      int best = 0;
      int bestGap = ws->partY0[0] - ws->partY1[1];
      for (int j = 1; j + 1 < n; ++j) {
        const int gap = ws->partY0[j] - ws->partY1[j + 1];
        if (gap > bestGap) {
          bestGap = gap;
          best = j;
        }
      }
      const int gapBottom = ws->partY0[best];
      const int gapTop = ws->partY1[best + 1];
      ws->partY0[0] = gapBottom;
      ws->partY1[0] = y1;
      ws->partY0[1] = y0;
      ws->partY1[1] = gapTop;
      n = 2;
    }

    ws->rowPartCount = n;
    FitRowPartsToInk(ws);
    n = MergeRowParts(ws, ws->rowPartCount, rw, rh);
    RefinePartRowEdges(ws, n);
    ws->rowPartCount = n;

    if (AppendPartsLastFirst(ws, count, n) < 0) return -1;
    ws->valid[e] = 0;
    return 0;
  });
}

/*
 * CutAtColumnGaps
 * Returns 1 or -1 as CutAtRowGaps.
 * Notes:
 *   1. The row cut turned by a quarter. A column holding exactly two ink pixels
 *      fewer than 14 rows apart is not empty: two dots close together are a
 *      mark, not noise across a gap.
 *   2. Regularly spaced gaps (more than three parts, the widest within a quarter
 *      of the mean) keep a wide block whole: that is a line of evenly spaced
 *      words or characters, not two columns.
 */
int CutAtColumnGaps(LayoutWorkspace* ws) {
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  return RunCutPass(ws, [&](int e, int start, int* count) {
    const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
    const int bw = x1 - x0, bh = y1 - y0;
    if (!WantsGapCut(bh, bw, rh, rw)) return 0;  // the row rule turned
    int n = CutAtGaps(ws, GapAxis{false, x0, x1, 1, 2, ws->partX0, ws->partX1}, y0, y1, Clamp(bh / 16, 1, 3));
    if (n < 0) return -1;
    for (int j = 0; j < n; ++j) {
      ws->partY0[j] = y0;
      ws->partY1[j] = y1;
    }

    if (start == 1 || bw < bh) n = RemoveNarrowParts(ws, n);
    if (n == 0) {
      ws->valid[e] = 0;
      return 0;
    }
    if (n == 1) return 0;

    if (n > 2 && rh < rw && bh < rh * 7 / 8) {
      int best = 0;
      int bestGap = ws->partX0[1] - ws->partX1[0];
      int sum = 0;
      for (int j = 0; j + 1 < n; ++j) {
        const int gap = ws->partX0[j + 1] - ws->partX1[j];
        sum += gap;
        if (gap > bestGap) {
          bestGap = gap;
          best = j;
        }
      }
      const int mean = sum / (n - 1);
      if (n > 3 && std::abs(mean - bestGap) < mean / 4) {
        ws->partX0[0] = x0;
        ws->partX1[0] = x1;
        n = 1;
      } else {
        const int gapLeft = ws->partX1[best];
        const int gapRight = ws->partX0[best + 1];
        ws->partX0[0] = x0;
        ws->partX1[0] = gapLeft;
        ws->partX0[1] = gapRight;
        ws->partX1[1] = x1;
        n = 2;
      }
      for (int j = 0; j < n; ++j) {
        ws->partY0[j] = y0;
        ws->partY1[j] = y1;
      }
    }

    ws->columnPartCount = n;
    FitColumnPartsToInk(ws);
    n = MergeColumnParts(ws, ws->columnPartCount, rw, rh);
    ws->columnPartCount = n;

    if (AppendPartsLastFirst(ws, count, n) < 0) return -1;
    ws->valid[e] = 0;
    return 0;
  });
}

/*
 * CutAlongWhitePaths
 * Returns 1 or -1.
 * Notes:
 *   1. Wide blocks are cut into stacked parts at rows a white path crosses, tall
 *      blocks into side-by-side parts at such columns; a path may bend around
 *      ink that has paper above or below it, so touching descenders and
 *      ascenders do not stop a cut between lines.
 *   2. A part closes one row (column) further when that one holds less ink, so
 *      the boundary lies on the emptier line.
 *   3. A wide block that no row path crosses may hold the lines of a standing
 *      card lying on the page on its side, standing side by side: when the
 *      paths at columns cut it into such lines (AreStandingLines), it is cut
 *      there. Their lines of small print, narrower than a part otherwise kept,
 *      are kept (IsStandingSmallPrintLine).
 *   4. A tall block whose column parts are all standing lines of small print
 *      (AreStandingSmallPrintLines) is cut into them too; the later passes
 *      lost such a block's lines. Any other tall block keeps the usual gate: a
 *      tall block left whole is cut into lines by the later passes, each line
 *      read beside its neighbours, while a line of ordinary print cut out here
 *      alone becomes a block of one line, binarised on its own (the sigma of
 *      its normalisation follows the block's narrow side) with strokes a
 *      little bolder, and its second reading turned an e into an o and an i
 *      into an l.
 */
int CutAlongWhitePaths(LayoutWorkspace* ws) {
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  return RunCutPass(ws, [&](int e, int /*start*/, int* count) {
    const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
    const int bw = x1 - x0, bh = y1 - y0;
    const bool wide = (bh * 3 / 2 < bw || (bh < bw && bh > rh / 2)) && bw > rw * 3 / 8 && bh >= 36;
    const bool tall = !wide && bw * 3 / 2 < bh && bh > rh * 3 / 8 && bw >= 36;
    if (!wide && !tall) return 0;

    ClearParts(ws);
    int n = SplitAtWhitePaths(ws, wide);
    if (n < 0) return -1;
    bool acrossRows = wide;
    bool standingLines = tall && AreStandingSmallPrintLines(ws, n);  // note 4
    if (wide && n == 1) {  // no row path: standing lines side by side (note 3)
      ClearParts(ws);
      const int columns = SplitAtWhitePaths(ws, false);
      if (columns < 0) return -1;
      if (AreStandingLines(ws, columns)) {
        n = columns;
        acrossRows = false;
        standingLines = true;
      } else {
        ClearParts(ws);
        n = SplitAtWhitePaths(ws, true);
      }
    }
    if (!PartsHoldInk(ws, n, acrossRows, standingLines)) return 0;
    for (int j = n - 1; j >= 0; --j) {
      if (!IsKeptPart(ws, j, standingLines)) continue;
      if (AppendLayoutEntry(ws, count, ws->partX0[j], ws->partX1[j], ws->partY0[j], ws->partY1[j]) < 0) {
        return -1;
      }
    }
    ws->valid[e] = 0;
    return 0;
  });
}

}  // namespace engine
