// Layout: blocks into text lines.
//
//   CutIntoLines         the pass
//   FitLinePartsToInk    fit lines to ink columns, trim the sides of narrow lines
//   SplitTallLine        split a tall line of a narrow block in two or three
//   MergeStackedPieces   join the pieces of one character stacked in a column
//   JoinLowHalves        (file-local) the halves of a small-print line rejoined
//
// Lines are kept in the part arrays (partY0 top, partY1 bottom), counted by
// rowPartCount, listed from the top of the block down.
#include <cstdlib>

#include "engine/image/layout_lines.h"
#include "engine/image/xy_cut.h"

namespace engine {

namespace {

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool RowFree(const LayoutWorkspace* ws, int r, int x0, int x1) {
  return RowRunAt(ws, x0, r) == RowRunAt(ws, x1, r);
}

bool ColumnFree(const LayoutWorkspace* ws, int c, int y0, int y1) {
  return ColumnRunAt(ws, c, y0) == ColumnRunAt(ws, c, y1);
}

// One scan of the block's rows with threshold t; returns the line count, or -1
// when a 100th line would be closed.
int ScanLines(LayoutWorkspace* ws, int t) {
  const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
  for (int k = 0; k < kLayoutPartSlots; ++k) {
    ws->partY0[k] = 0;
    ws->partY1[k] = 0;
    ws->partX0[k] = x0;
    ws->partX1[k] = x1;
  }
  ws->partY0[0] = y0;
  int k = 0;
  for (int y = y0 + 1; y <= y1 - 1; ++y) {
    if (RowInk(ws, y, x0, x1) < t) {
      if (ws->partY1[k] > 0) {
        if (k >= kLayoutPartSlots - 1) return -1;
        ws->partY1[k] = y;
        ++k;
      }
      ws->partY0[k] = y;
    } else {
      ws->partY1[k] = y;
    }
  }
  if (ws->partY1[k] == y1 - 1 && ws->partY1[k] > 0) {
    if (k >= kLayoutPartSlots - 1) return -1;
    ws->partY1[k] = y1;
    ++k;
  }
  return k;
}

// The halves of a line of small print cut apart at a thin row (lines k and
// k + 1 of the current block, top first); see note 4 of CutIntoLines.
// Returns the new line count.
int JoinLowHalves(LayoutWorkspace* ws, int n) {
  constexpr int kLowLine = 5;  // RemoveLowParts drops lines lower than this
  int k = 0;
  while (k + 1 < n) {
    const int h0 = ws->partY1[k] - ws->partY0[k];
    const int h1 = ws->partY1[k + 1] - ws->partY0[k + 1];
    const int joined = ws->partY1[k + 1] - ws->partY0[k];
    // one thin row between them (the second starts where the first ends),
    // holding some ink: the letters' outline, not an empty row
    const bool thinRow = ws->partY0[k + 1] == ws->partY1[k] &&
                         RowInk(ws, ws->partY1[k], ws->blockX0, ws->blockX1) > 0;
    // both halves low (the joined line at most eight rows: small print)
    if (h0 < kLowLine && h1 < kLowLine && thinRow && joined >= kLowLine) {
      ws->partY1[k] = ws->partY1[k + 1];
      n = RemovePart(ws, k + 1, n);
      continue;
    }
    ++k;
  }
  return n;
}

// Whether the n parts of a block bw wide are lines of print set one under
// another (note 5 of CutIntoLines): four or more, each under half the block's
// width high and two in three under a third of it.
bool IsStackOfPrintLines(const LayoutWorkspace* ws, int n, int bw) {
  constexpr int kStackedLines = 4;
  if (n < kStackedLines) return false;
  // Some parts may be two or more lines set so close that their outlines
  // touch on the reduced page: up to half the block's width high, so long as
  // two parts in three stay under a third of it.
  int tallParts = 0;
  for (int k = 0; k < n; ++k) {
    const int h = ws->partY1[k] - ws->partY0[k];
    if (2 * h >= bw) return false;
    if (3 * h >= bw) ++tallParts;
  }
  return 3 * tallParts <= n;
}

}  // namespace

/*
 * CutIntoLines
 *   ws: the workspace; every alive entry is cut into its lines
 * Returns 1, or -1 when a block gives more than 99 lines, an entry is written at
 * list index 149, or more than 74 entries stand at the end.
 * Notes:
 *   1. The merge-gap limit depends on the block's shape: lines of a wide block
 *      never merge across an empty row, stacked characters of a narrow column
 *      merge across gaps up to 9 rows.
 *   2. A large block that gives a single line is scanned again with half the
 *      threshold: light ink between lines is not a line.
 *   3. A block without lines dies without replacement.
 *   4. A short line of small print (a web address of a few letters) is a few
 *      rows high on the reduced page, its letters merged into one outline; a
 *      row across its middle may meet only the outline's sides, below the
 *      threshold, and cut it into two halves each too low to stay. Two such
 *      halves, one thin but inked row apart and together five rows or more,
 *      are one line again (JoinLowHalves) before the low lines go.
 *   5. A column of short lines set close (a card's contact lines stacked at
 *      one side) makes a block taller than wide, which would merge its lines
 *      across their thin gaps as a column's stacked characters are: four
 *      lines or more, each far lower than the block is wide, are lines of
 *      print and do not merge across an empty row.
 */
int CutIntoLines(LayoutWorkspace* ws) {
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  const int listed = WalkListedBlocks(ws, [&](int e, int /*start*/, int* count) {
    const int x0 = ws->blockX0, x1 = ws->blockX1, y1 = ws->blockY1, y0 = ws->blockY0;
    const int bw = x1 - x0, bh = y1 - y0;
    int g;
    if (bh * 5 / 4 < bw) {
      g = 0;
    } else if (bh < bw) {
      g = 1;
    } else if (bw < 14) {
      g = 10;
    } else {
      g = 3;
    }
    int n = ScanLines(ws, Clamp(bw / 16, 1, 2));
    if (n < 0) return -1;
    if (g == 3 && IsStackOfPrintLines(ws, n, bw)) g = 1;  // note 5
    bool merge = true;
    if (n == 1) {
      if (bh > rh / 2 && bh >= 36 && bw > rw * 3 / 4) {
        n = ScanLines(ws, (x1 - x0) / 32);
        if (n < 0) return -1;
      } else {
        merge = false;
      }
    }
    if (merge) {
      int k = 0;
      while (k + 1 < n) {
        if (ws->partY0[k + 1] - ws->partY1[k] < g) {
          ws->partY1[k] = ws->partY1[k + 1];
          n = RemovePart(ws, k + 1, n);
        } else {
          ++k;
        }
      }
    }
    n = JoinLowHalves(ws, n);  // note 4
    n = RemoveLowParts(ws, n);
    ws->rowPartCount = n;
    FitLinePartsToInk(ws);

    if (bw * 2 < bh) {
      if (bw > 28) {
        if (ws->rowPartCount == 0) {
          ws->valid[e] = 0;
          return 0;
        }
        const int lines = ws->rowPartCount;
        for (int l = 0; l < lines; ++l) {
          const int lw = ws->partX1[l] - ws->partX0[l];
          const int lh = ws->partY1[l] - ws->partY0[l];
          if (lw > 21 && lh >= 2 * lw && SplitTallLine(ws, l) < 0) return -1;
        }
      }
      if (bw <= 35 && ws->rowPartCount > 1) MergeStackedPieces(ws);
    }

    n = ws->rowPartCount;
    RefinePartRowEdges(ws, n);
    if (AppendPartsLastFirst(ws, count, n) < 0) return -1;
    ws->valid[e] = 0;
    return 0;
  });
  if (listed < 0 || listed > kLayoutListLimit) return -1;
  CompactLayoutList(ws, listed);
  return 1;
}

/*
 * FitLinePartsToInk
 * Notes:
 *   1. In a narrow vertical block (taller than wide, at most 35 wide) a line may
 *      carry a speck of a neighbouring column at its side: an ink-free column
 *      within an eighth of the line's width from a side cuts that speck off.
 *   2. Lines six columns wide or less are dropped, but for a standing line of
 *      small print (IsStandingSmallPrintLine): a standing card's contact lines
 *      on the page on its side.
 */
void FitLinePartsToInk(LayoutWorkspace* ws) {
  const int bw = ws->blockX1 - ws->blockX0;
  const int bh = ws->blockY1 - ws->blockY0;
  int n = FitPartColumns(ws, ws->rowPartCount, 0);
  for (int k = 0; k < n;) {  // thin lines go, but for standing small print (note 2)
    const int w = ws->partX1[k] - ws->partX0[k];
    if (w <= 6 && !IsStandingSmallPrintLine(w, ws->partY1[k] - ws->partY0[k])) {
      n = RemovePart(ws, k, n);
    } else {
      ++k;
    }
  }
  if (bh > bw && bw <= 35 && n >= 1) {
    int k = 0;
    while (k < n) {
      const int top = ws->partY0[k];
      const int bottom = ws->partY1[k];
      const int w = ws->partX1[k] - ws->partX0[k];
      const int e = (w - 1) / 8;
      const int left = ws->partX0[k];
      for (int f = left + e; f > left; --f) {
        if (!ColumnFree(ws, f, top, bottom)) continue;
        if (f == left + e) {
          while (f + 1 < ws->partX1[k] && ColumnRunAt(ws, f + 1, top) >= ColumnRunAt(ws, f + 1, bottom)) ++f;
        }
        ws->partX0[k] = f;
        break;
      }
      if (w - 1 >= 8) {
        const int right = ws->partX1[k];
        for (int g = right - e; g <= right - 1; ++g) {
          if (!ColumnFree(ws, g, top, bottom)) continue;
          if (g == right - e) {
            while (g - 1 > ws->partX0[k] && ColumnRunAt(ws, g - 1, top) >= ColumnRunAt(ws, g - 1, bottom)) --g;
          }
          ws->partX1[k] = g;
          break;
        }
      }
      const int fitted = ws->partX1[k] - ws->partX0[k];
      if (fitted <= 6 && !IsStandingSmallPrintLine(fitted, bottom - top)) {
        n = RemovePart(ws, k, n);
      } else {
        ++k;
      }
    }
  }
  ws->rowPartCount = n;
}

namespace {

// Looks for a white column in the span [a, b] over rows y0 .. y1 that cuts it
// into two parts; *cut is the left part's end, *from the right part's start.
bool FindColumnSplit(const LayoutWorkspace* ws, int a, int b, int y0, int y1, int* cut, int* from) {
  int c = a + 7;
  while (c < b - 7 && !IsColumnPassable(ws, c, y0, y1)) ++c;
  if (c >= b - 7) return false;
  if (ColumnInk(ws, c + 1, y0, y1) < ColumnInk(ws, c, y0, y1)) ++c;
  int s = c + 1;
  while (s < b && ColumnFree(ws, s, y0, y1)) ++s;
  *cut = c;
  *from = s - 1;
  return true;
}

}  // namespace

/*
 * SplitTallLine
 *   k: the line of a narrow block, at least twice as high as wide
 * Returns 1 when the line was split (the first part replaces it, the others are
 * appended), 0 otherwise, -1 when the parts would pass 100 (nothing changed).
 * Notes:
 *   1. A gap two rows high in the lower three quarters is a candidate; it is
 *      taken at once when the pieces above and below it are misaligned or of
 *      clearly different widths, which marks two characters rather than two
 *      components of one.
 *   2. A piece as wide as half its height may still hold two characters side by
 *      side; a white column splits it too.
 */
int SplitTallLine(LayoutWorkspace* ws, int k) {
  const int count = ws->rowPartCount;
  if (k < 0 || k >= count) return 0;
  const int x0 = ws->partX0[k], x1 = ws->partX1[k], y0 = ws->partY0[k], y1 = ws->partY1[k];
  const int bound = y1 - (y1 - y0) * 3 / 4;
  bool have = false;
  bool taken = false;
  int gr = 0, gi = 0;
  for (int r = y1 - (x1 - x0) / 2; r > bound; --r) {
    if (!RowFree(ws, r, x0, x1) || !RowFree(ws, r + 1, x0, x1)) continue;
    int i = r - 1;
    for (int m = r - 2; m > bound; --m) {
      if (!RowFree(ws, m, x0, x1)) {
        i = m + 1;
        break;
      }
    }
    int lg, lf, uh, uw;
    FitSpanColumns(ws, x0, x1, r, y1, &lg, &lf);
    FitSpanColumns(ws, x0, x1, y0, i, &uh, &uw);
    const int wu = uw - uh;
    const int wl = lf - lg;
    const bool misaligned = std::abs(uh - lg) > wu / 4 && std::abs(uw - lf) > wu / 4;
    if (misaligned || (r < (y0 + y1) / 2 && wu < wl * 3 / 4) || wl < wu * 3 / 4) {
      gr = r;
      gi = i;
      taken = true;
      break;
    }
    if (!have) {
      gr = r;
      gi = i;
      have = true;
    }
  }
  if (!taken && !have) return 0;

  const int r = gr, i = gi;
  int G, F, h, w;
  FitSpanColumns(ws, x0, x1, r, y1, &G, &F);
  FitSpanColumns(ws, x0, x1, y0, i, &h, &w);
  int px0[3], px1[3], py0[3], py1[3];
  int parts = 0;
  int cut, from;
  const int lowerH = y1 - r;
  const int upperH = i - y0;
  if (lowerH / 2 >= F - G && F - G > 21 && FindColumnSplit(ws, G, F, r, y1, &cut, &from) && cut > G + 7 &&
      from < F - 7 && (cut - G < lowerH / 2 || F - from < lowerH / 2)) {
    px0[0] = G, px1[0] = cut, py0[0] = r, py1[0] = y1;
    px0[1] = from, px1[1] = F, py0[1] = r, py1[1] = y1;
    px0[2] = h, px1[2] = w, py0[2] = y0, py1[2] = i;
    parts = 3;
  } else if (upperH / 2 >= w - h && w - h > 21 && FindColumnSplit(ws, h, w, y0, i, &cut, &from) &&
             cut > h + 7 && from < w - 7 && (cut - h < upperH / 2 || w - from < upperH / 2)) {
    px0[0] = G, px1[0] = F, py0[0] = r, py1[0] = y1;
    px0[1] = h, px1[1] = cut, py0[1] = y0, py1[1] = i;
    px0[2] = from, px1[2] = w, py0[2] = y0, py1[2] = i;
    parts = 3;
  } else {
    const int wu = w - h;
    const int wl = F - G;
    const bool misaligned = std::abs(h - G) > wu / 4 && std::abs(w - F) > wu / 4;
    if (!(misaligned || (r < (y0 + y1) / 2 && wu < wl * 3 / 4) || wl < wu * 3 / 4)) return 0;
    px0[0] = G, px1[0] = F, py0[0] = r, py1[0] = y1;
    px0[1] = h, px1[1] = w, py0[1] = y0, py1[1] = i;
    parts = 2;
  }
  if (count + parts - 1 > kLayoutPartSlots) return -1;
  ws->partX0[k] = px0[0];
  ws->partX1[k] = px1[0];
  ws->partY0[k] = py0[0];
  ws->partY1[k] = py1[0];
  int n = count;
  for (int p = 1; p < parts; ++p) n = AppendPart(ws, n, px0[p], px1[p], py0[p], py1[p]);
  ws->rowPartCount = n;
  return 1;
}

namespace {

// Whether line i and line i + 1 of a narrow block belong to one character.
bool ShouldMergeStacked(const LayoutWorkspace* ws, int i, int n, int hu) {
  const int wu = ws->partX1[i] - ws->partX0[i];
  const int wl = ws->partX1[i + 1] - ws->partX0[i + 1];
  const int cu = (ws->partX0[i] + ws->partX1[i]) / 2;
  const int cl = (ws->partX0[i + 1] + ws->partX1[i + 1]) / 2;
  const int dc = std::abs(cu - cl);
  if (dc > 4 || dc > wu / 4 || dc > wl / 4) return false;
  const int gap = ws->partY0[i + 1] - ws->partY1[i];
  const int hl = ws->partY1[i + 1] - ws->partY0[i + 1];
  if (gap <= 7) return true;
  if (wu >= wl * 3 / 4) {
    if (wl >= wu * 3 / 4 && 2 * hu >= wu && 2 * wu >= hu && hu >= hl * 3 / 4 && hl >= hu * 3 / 4) return true;
    if (gap <= 20 && !(wl < wu * 3 / 4)) return true;
  }
  const bool nextOk = i + 1 == n - 1 || gap >= ws->partY0[i + 2] - ws->partY1[i + 1] + 7;
  const bool prevOk = i == 0 || gap >= ws->partY0[i] - ws->partY1[i - 1] + 7;
  if (gap > 27 && nextOk && prevOk) return false;
  const int ownH = ws->partY1[i] - ws->partY0[i];
  if (2 * wu < ownH) {
    if (2 * wl < hl && gap > 13) return false;
    if (2 * wl < hl) return true;
  }
  const int dh = std::abs(hu - hl);
  if ((hu >= wu * 3 / 2 || hl >= wl * 3 / 2 || (dh >= hu / 4 && dh >= hl / 4)) && (dh >= hu / 4 || dh >= hl / 4)) {
    const int diff = std::abs(ws->partX0[i] - ws->partX0[i + 1]) + std::abs(ws->partX1[i] - ws->partX1[i + 1]);
    if (diff >= wu / 4 || diff >= wl / 4) return false;
  }
  return true;
}

}  // namespace

/*
 * MergeStackedPieces
 * Notes:
 *   1. Characters of a vertical line break into stacked pieces at the gaps of
 *      their radicals; pieces with aligned centres merge when the gap is small
 *      or their shapes together make one square character.
 *   2. After a merge the height of the piece last absorbed stands for the
 *      merged line, so a chain of small pieces is judged piece by piece.
 */
void MergeStackedPieces(LayoutWorkspace* ws) {
  int n = ws->rowPartCount;
  int i = 0;
  bool merged = false;
  int lastHeight = 0;
  while (i + 1 < n) {
    const int hu = merged ? lastHeight : ws->partY1[i] - ws->partY0[i];
    if (ShouldMergeStacked(ws, i, n, hu)) {
      lastHeight = ws->partY1[i + 1] - ws->partY0[i + 1];
      ws->partY1[i] = ws->partY1[i + 1];
      if (ws->partX0[i + 1] < ws->partX0[i]) ws->partX0[i] = ws->partX0[i + 1];
      if (ws->partX1[i + 1] > ws->partX1[i]) ws->partX1[i] = ws->partX1[i + 1];
      n = RemovePart(ws, i + 1, n);
      merged = true;
    } else {
      merged = false;
      ++i;
    }
  }
  ws->rowPartCount = n;
}

}  // namespace engine
