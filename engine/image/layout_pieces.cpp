// Layout: text lines into pieces.
//
//   CutLinesIntoPieces    the pass
//   FitPiecesToInk        fit pieces to ink rows, trim low lines, split at white rows
//   RecutWidePieces       second look at the pieces of a low wide line
//   SplitWidePiece        split a wide piece at a column gap
//   SplitOffRightPiece    split the last character off a wide piece
//   MergeAdjacentPieces   join fragments of one character along a low line
//
// Pieces are kept in the part arrays (partX0 left, partX1 right), counted by
// columnPartCount, listed from left to right.
#include <cstdlib>

#include "engine/image/layout_lines.h"
#include "engine/image/xy_cut.h"

namespace engine {

namespace {

bool ColumnFree(const LayoutWorkspace* ws, int c, int y0, int y1) {
  return ColumnRunAt(ws, c, y0) == ColumnRunAt(ws, c, y1);
}

bool RowFree(const LayoutWorkspace* ws, int r, int x0, int x1) {
  return RowRunAt(ws, x0, r) == RowRunAt(ws, x1, r);
}

// Piece k of the current line is too low to hold text: six rows or fewer,
// unless it is a line of small print (IsSmallPrintLine).
bool TooThinForText(const LayoutWorkspace* ws, int k) {
  const int height = ws->partY1[k] - ws->partY0[k];
  return height <= 6 && !IsSmallPrintLine(ws->partX1[k] - ws->partX0[k], height);
}

// Whether the columns a .. b of the current block are a standing line of small
// print (IsStandingSmallPrintLine, by the rows their ink spans): one of the
// contact lines of a standing card lying on the wide page on its side, side by
// side in a tall block. A page turned upright holds no standing lines.
bool IsStandingSmallPrintPiece(const LayoutWorkspace* ws, int a, int b) {
  if (ws->height >= ws->width || ws->blockY1 - ws->blockY0 <= ws->blockX1 - ws->blockX0) return false;
  int top, bottom;
  FitSpanRows(ws, a, b, ws->blockY0, ws->blockY1, &top, &bottom);
  return IsStandingSmallPrintLine(b - a, bottom - top);
}

// RemoveNarrowParts, keeping the standing lines of small print
// (IsStandingSmallPrintPiece).
int RemoveNarrowPieces(LayoutWorkspace* ws, int count) {
  int k = 0;
  while (k < count) {
    const int w = ws->partX1[k] - ws->partX0[k];
    if (w < 7 && !IsStandingSmallPrintPiece(ws, ws->partX0[k], ws->partX1[k])) {
      count = RemovePart(ws, k, count);
    } else {
      ++k;
    }
  }
  return count;
}

struct MergedGaps {
  int width[2];
  int left[2];
  int right[2];
};

// Cuts the current block's columns into pieces at empty columns; gaps below g
// are merged over. Returns the piece count, or -1 when a 100th piece closes.
int ScanPieces(LayoutWorkspace* ws, int g, int lastMinWidth, bool trackGaps, MergedGaps* gaps) {
  const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
  const int bh = y1 - y0;
  for (int j = 0; j < kLayoutPartSlots; ++j) {
    ws->partX0[j] = 0;
    ws->partX1[j] = -1;
    ws->partY0[j] = y0;
    ws->partY1[j] = y1;
  }
  if (gaps != nullptr) *gaps = MergedGaps{{0, 0}, {0, 0}, {0, 0}};
  int k = 0;
  ws->partX0[0] = x0;
  for (int x = x0 + 1; x <= x1 - 1; ++x) {
    if (ColumnFree(ws, x, y1 - 1, y0)) {
      if (ws->partX1[k] > 0) {
        ws->partX1[k] = x;
        if (x - ws->partX0[k] < 7 && bh >= 43 && !IsStandingSmallPrintPiece(ws, ws->partX0[k], x)) {
          ws->partX1[k] = -1;
        } else {
          if (k >= kLayoutPartSlots - 1) return -1;
          ++k;
        }
      }
      ws->partX0[k] = x;
      continue;
    }
    if (k > 0 && ws->partX1[k] < 0) {
      const int gap = ws->partX0[k] - ws->partX1[k - 1];
      if (gap < g) {
        if (trackGaps && gaps != nullptr) {
          if (gap > gaps->width[0]) {
            gaps->width[1] = gaps->width[0];
            gaps->left[1] = gaps->left[0];
            gaps->right[1] = gaps->right[0];
            gaps->width[0] = gap;
            gaps->left[0] = ws->partX1[k - 1];
            gaps->right[0] = ws->partX0[k];
          } else if (gap > gaps->width[1]) {
            gaps->width[1] = gap;
            gaps->left[1] = ws->partX1[k - 1];
            gaps->right[1] = ws->partX0[k];
          }
        }
        --k;
      }
    }
    ws->partX1[k] = x;
  }
  if (ws->partX1[k] == x1 - 1) {
    ws->partX1[k] = x1;
    // a whole line of standing small print is one piece, however narrow
    if (x1 - ws->partX0[k] > lastMinWidth || (k == 0 && IsStandingSmallPrintLine(x1 - ws->partX0[k], bh)) ||
        IsStandingSmallPrintPiece(ws, ws->partX0[k], x1)) {
      ++k;
    }
  }
  return k;
}

}  // namespace

/*
 * CutLinesIntoPieces
 *   ws: every alive entry (a line) is cut into pieces
 * Returns 1, or -1 when a line gives more than 99 pieces or an entry is written
 * at list index 149.
 * Notes:
 *   1. Narrow gaps inside words are merged over; how narrow depends on the
 *      line's shape.
 *   2. A full-width line that gives one piece is split at its widest merged gap
 *      when that gap stands out: two fields set close on one line.
 *   3. A line whose inked columns carry on average fewer than 1.5 ink pixels is a
 *      dotted rule or a hairline, not text, and disappears.
 *   4. A standing line of small print (IsStandingSmallPrintLine) is one piece
 *      however narrow: a standing card's contact line on the page on its side.
 *      Such a line among the lines of a tall block on a wide page keeps its
 *      piece too (IsStandingSmallPrintPiece): dropped as too narrow, a standing
 *      card lost its web line beside its wider address and company lines.
 */
int CutLinesIntoPieces(LayoutWorkspace* ws) {
  const int rw = ws->regionX1 - ws->regionX0;
  const int listed = WalkListedBlocks(ws, [&](int e, int /*start*/, int* count) {
    const int x0 = ws->blockX0, x1 = ws->blockX1, y0 = ws->blockY0, y1 = ws->blockY1;
    const int bw = x1 - x0, bh = y1 - y0;
    int g;
    if (bh < bw) {
      g = bh <= 13 ? 10 : 7;
    } else {
      g = bh <= 2 * bw ? 1 : 0;
    }
    const bool wide = bw > rw * 7 / 8;
    MergedGaps gaps;
    int n = ScanPieces(ws, g, 7, wide, &gaps);
    if (n < 0) return -1;
    bool twoWay = false;
    if (wide && n == 1 && gaps.width[0] > 3 && gaps.width[1] < gaps.width[0] / 2) {
      ws->partX0[1] = gaps.right[0];
      ws->partX1[1] = ws->partX1[0];
      ws->partY0[1] = ws->partY0[0];
      ws->partY1[1] = ws->partY1[0];
      ws->partX1[0] = gaps.left[0];
      n = 2;
      twoWay = true;
    } else if (n > 5 && bh < bw && bh < 28) {
      ws->partX0[0] = x0;
      ws->partX1[0] = x1;
      ws->partY0[0] = y0;
      ws->partY1[0] = y1;
      n = 1;
    }
    if (n != 1 || !IsStandingSmallPrintLine(bw, bh)) n = RemoveNarrowPieces(ws, n);  // note 4
    ws->columnPartCount = n;
    if (FitPiecesToInk(ws) < 0) return -1;
    if (bh < bw && RecutWidePieces(ws) < 0) return -1;
    if (!twoWay && ws->columnPartCount > 1 && bh < 36 && 2 * bh < bw) MergeAdjacentPieces(ws);

    int inked = 0;
    int sum = 0;
    for (int x = x0; x <= x1 - 1; ++x) {
      const int ink = ColumnInk(ws, x, y0, y1 - 1);
      if (ink > 0) {
        ++inked;
        sum += ink;
      }
    }
    if (inked > 0 && 4 * sum / (3 * inked) > 1) {
      for (int j = 0; j < ws->columnPartCount; ++j) {
        if (AppendLayoutEntry(ws, count, ws->partX0[j], ws->partX1[j], ws->partY0[j], ws->partY1[j]) < 0) {
          return -1;
        }
      }
    }
    ws->valid[e] = 0;
    return 0;
  });
  if (listed < 0) return -1;
  CompactLayoutList(ws, listed);
  return 1;
}

namespace {

// The row to cut a piece at, given the first white-path row `cut` (note 2 of
// FitPiecesToInk). Lines of small print set close are one outline each on
// the reduced page; a path may first cross the next line's top edge, heavy
// with its outline, while the true gap is the near-empty row just above it.
// Cut at the edge, that line lost its top to the piece above and was read by
// neither. The cut moves up only for that clear shape (the path row holds a
// quarter of the width and six times the ink of a row one or two above);
// a path row of light ink is a true gap, and moving it split a line.
// Otherwise the cut stays, or goes one row lower when that row is lighter.
int CutRowNearPath(const LayoutWorkspace* ws, int cut, int a, int b, int top) {
  const int ink = RowInk(ws, cut, a, b);
  if (ink * 4 >= b - a) {
    int best = -1;
    int least = ink;
    for (int r = cut - 1; r >= cut - 2 && r > top + 4; --r) {
      const int above = RowInk(ws, r, a, b);
      if (above < least) {
        best = r;
        least = above;
      }
    }
    if (best >= 0 && least * 6 <= ink && least * 16 <= b - a) return best;
  }
  return RowInk(ws, cut + 1, a, b) < ink ? cut + 1 : cut;
}

}  // namespace

/*
 * FitPiecesToInk
 * Notes:
 *   1. In a low line (at most 35 high) a piece may carry a speck of the line
 *      above or below: an ink-free row within an eighth of its height from the
 *      top or bottom cuts it off.
 *   2. A wide piece more than 18 rows high that a white path crosses holds two
 *      lines; it is cut there (or at the gap row just above it, when the path
 *      crosses the next line's heavy top edge: CutRowNearPath) and both
 *      halves are looked at again.
 */
int FitPiecesToInk(LayoutWorkspace* ws) {
  const int bw = ws->blockX1 - ws->blockX0;
  const int bh = ws->blockY1 - ws->blockY0;
  int n = FitPartRows(ws, ws->columnPartCount, 0);
  for (int k = 0; k < n;) {
    if (TooThinForText(ws, k)) {
      n = RemovePart(ws, k, n);
    } else {
      ++k;
    }
  }
  if (bh < bw && bh <= 35) {
    int k = 0;
    while (k < n) {
      const int a = ws->partX0[k];
      const int b = ws->partX1[k];
      const int hgt = ws->partY1[k] - ws->partY0[k];
      const int e = (hgt - 1) / 8;
      const int top = ws->partY0[k];
      for (int f = top + e; f > top; --f) {
        if (!RowFree(ws, f, a, b)) continue;
        if (f == top + e) {
          while (f + 1 < ws->partY1[k] && RowRunAt(ws, a, f + 1) >= RowRunAt(ws, b, f + 1)) ++f;
        }
        ws->partY0[k] = f;
        break;
      }
      if (hgt - 1 >= 8) {
        const int bottom = ws->partY1[k];
        for (int g = bottom - e; g <= bottom - 1; ++g) {
          if (!RowFree(ws, g, a, b)) continue;
          if (g == bottom - e) {
            while (g - 1 > ws->partY0[k] && RowRunAt(ws, a, g - 1) >= RowRunAt(ws, b, g - 1)) --g;
          }
          ws->partY1[k] = g;
          break;
        }
      }
      if (TooThinForText(ws, k)) {
        n = RemovePart(ws, k, n);
      } else {
        ++k;
      }
    }
  }
  int k = 0;
  while (k < n) {
    const int a = ws->partX0[k];
    const int b = ws->partX1[k];
    const int hgt = ws->partY1[k] - ws->partY0[k];
    const int wid = b - a;
    if (hgt - 1 > 17 && (hgt - 1) * 5 / 4 < wid - 1) {
      int cut = -1;
      for (int j = ws->partY0[k] + 7; j < ws->partY1[k] - 7; ++j) {
        if (IsRowPassable(ws, j, a, b)) {
          cut = j;
          break;
        }
      }
      if (cut >= 0) {
        if (n >= kLayoutPartSlots) {
          ws->columnPartCount = n;
          return -1;
        }
        cut = CutRowNearPath(ws, cut, a, b, ws->partY0[k]);
        int fx0, fx1;
        FitSpanColumns(ws, a, b, ws->partY0[k], cut, &fx0, &fx1);
        n = AppendPart(ws, n, fx0, fx1, ws->partY0[k], cut);
        ws->partY0[k] = cut;
        FitSpanColumns(ws, a, b, cut, ws->partY1[k], &fx0, &fx1);
        ws->partX0[k] = fx0;
        ws->partX1[k] = fx1;
        continue;
      }
    }
    ++k;
  }
  ws->columnPartCount = n;
  return 1;
}

/*
 * RecutWidePieces
 * Returns 1, or -1 when the recut closes more than 99 pieces or a split would
 * pass 100 pieces.
 * Notes:
 *   1. A single piece spanning more than half of a large page is cut again at
 *      every empty column (only touching gaps merged).
 *   2. Otherwise every piece clearly wider than high is offered to the two
 *      splitters: two characters run together, or a character at its end.
 */
int RecutWidePieces(LayoutWorkspace* ws) {
  const int bw = ws->blockX1 - ws->blockX0;
  const int bh = ws->blockY1 - ws->blockY0;
  if (ws->columnPartCount == 1 && bh >= ws->height / 4 && bw > ws->width / 2) {
    const int n = ScanPieces(ws, 1, 28, false, nullptr);
    if (n < 0) return -1;
    ws->columnPartCount = n;
    return FitPiecesToInk(ws);
  }
  if (bh > 17) {
    const int n0 = ws->columnPartCount;
    for (int p = 0; p < n0; ++p) {
      const int hgt = ws->partY1[p] - ws->partY0[p];
      const int wid = ws->partX1[p] - ws->partX0[p];
      if (hgt > 17 && wid * 2 >= hgt * 3) {
        int split = SplitWidePiece(ws, p);
        if (split == 0) split = SplitOffRightPiece(ws, p);
        if (split < 0) return -1;
      }
    }
  }
  return 1;
}

namespace {

// Replaces piece k by the first of the given parts and appends the others.
int ReplacePiece(LayoutWorkspace* ws, int k, int parts, const int* px0, const int* px1, const int* py0,
                 const int* py1) {
  if (ws->columnPartCount + parts - 1 > kLayoutPartSlots) return -1;
  ws->partX0[k] = px0[0];
  ws->partX1[k] = px1[0];
  ws->partY0[k] = py0[0];
  ws->partY1[k] = py1[0];
  int n = ws->columnPartCount;
  for (int p = 1; p < parts; ++p) n = AppendPart(ws, n, px0[p], px1[p], py0[p], py1[p]);
  ws->columnPartCount = n;
  return 1;
}

// First white row of columns a .. b between top + 8 and bottom - 7, moved one
// down when that row holds less ink; *from is the last ink-free row after it.
bool FindRowSplit(const LayoutWorkspace* ws, int a, int b, int top, int bottom, int* cut, int* from) {
  int r = top + 8;
  while (r < bottom - 7 && !IsRowPassable(ws, r, a, b)) ++r;
  if (r >= bottom - 7) return false;
  if (RowInk(ws, r + 1, a, b) < RowInk(ws, r, a, b)) ++r;
  int s = r + 1;
  while (s < bottom && RowFree(ws, s, a, b)) ++s;
  *cut = r;
  *from = s - 1;
  return true;
}

}  // namespace

/*
 * SplitWidePiece
 *   k: a piece of a low line at least 1.5 times as wide as high
 * Returns 1 when it split, 0 otherwise, -1 when the pieces would pass 100.
 * Notes:
 *   1. A gap of two empty columns between half a height from the left and three
 *      quarters of the width is a candidate; it is taken at once when the two
 *      sides stand at different heights, which marks two characters.
 *   2. A side at least twice as wide as high may hold two lines; a white row
 *      cuts it, making three parts.
 */
int SplitWidePiece(LayoutWorkspace* ws, int k) {
  if (k < 0 || k >= ws->columnPartCount) return 0;
  int x0 = ws->partX0[k];
  const int x1 = ws->partX1[k], y0 = ws->partY0[k], y1 = ws->partY1[k];
  const int h2 = (y1 - y0) / 2;
  bool have = false, taken = false;
  int gj = 0, gk = 0, gx0 = x0;
  int j = x0 + h2;
  while (j < x0 + (x1 - x0) * 3 / 4) {
    if (!ColumnFree(ws, j, y1 - 1, y0) || !ColumnFree(ws, j + 1, y1 - 1, y0)) {
      ++j;
      continue;
    }
    const int bound = x0 + (x1 - x0) * 3 / 4;
    int kk = j + 1;
    for (int m = j + 2; m < bound; ++m) {
      if (!ColumnFree(ws, m, y1 - 1, y0)) {
        kk = m - 1;
        break;
      }
    }
    int lt, lb, rt, rb;
    FitSpanRows(ws, x0, j, y0, y1, &lt, &lb);
    if (lb - lt - 1 < 3) {
      x0 = kk;
      j = kk + h2;
      continue;
    }
    FitSpanRows(ws, kk, x1, y0, y1, &rt, &rb);
    const int hl = lb - lt;
    const int hr = rb - rt;
    const int mid = (x0 + x1) / 2;
    if ((std::abs(lt - rt) > hr / 4 && std::abs(lb - rb) > hr / 4) || (j < mid && hr < hl * 3 / 4)) {
      gj = j, gk = kk, gx0 = x0;
      taken = true;
      break;
    }
    if (hl < hr * 3 / 4 || !have) {
      gj = j, gk = kk, gx0 = x0;
      have = true;
    }
    ++j;
  }
  if (!taken && !have) return 0;

  j = gj;
  const int kk = gk;
  x0 = gx0;
  int lt, lb, rt, rb;
  FitSpanRows(ws, x0, j, y0, y1, &lt, &lb);
  FitSpanRows(ws, kk, x1, y0, y1, &rt, &rb);
  const int hl = lb - lt, hr = rb - rt;
  const int lw = j - x0, rwid = x1 - kk;
  const int mid = (x0 + x1) / 2;
  int px0[3], px1[3], py0[3], py1[3];
  int cut, from;
  if (lw / 2 >= hl && hl > 21 && FindRowSplit(ws, x0, j, lt, lb, &cut, &from) && cut - lt > 7 && lb - from > 7 &&
      (cut - lt < lw / 2 || lb - from < lw / 2)) {
    px0[0] = x0, px1[0] = j, py0[0] = lt, py1[0] = cut;
    px0[1] = x0, px1[1] = j, py0[1] = from, py1[1] = lb;
    px0[2] = kk, px1[2] = x1, py0[2] = rt, py1[2] = rb;
    return ReplacePiece(ws, k, 3, px0, px1, py0, py1);
  }
  if (rwid / 2 >= hr && hr > 21) {
    bool allowed = k == 0;
    const int midRow = (lt + lb) / 2;
    for (int q = 0; q < k && !allowed; ++q) {
      if (ws->partY0[q] <= midRow && midRow <= ws->partY1[q] && ws->partY0[q] - lt <= hl / 8 &&
          lb - ws->partY1[q] <= hl / 8) {
        allowed = true;
      }
    }
    if (allowed && FindRowSplit(ws, kk, x1, rt, rb, &cut, &from) && cut - rt > 7 && rb - from > 7 &&
        (cut - rt < rwid / 2 || rb - from < rwid / 2)) {
      px0[0] = x0, px1[0] = j, py0[0] = lt, py1[0] = lb;
      px0[1] = kk, px1[1] = x1, py0[1] = rt, py1[1] = cut;
      px0[2] = kk, px1[2] = x1, py0[2] = from, py1[2] = rb;
      return ReplacePiece(ws, k, 3, px0, px1, py0, py1);
    }
  }
  const int dt = std::abs(lt - rt), db = std::abs(lb - rb);
  if ((dt <= hr / 4 || db <= hr / 4) && (j >= mid || hr >= hl * 3 / 4) && hl >= hr * 3 / 4) return 0;
  if (hl > hr * 7 / 4 && lw > hl * 5 / 2) return 0;
  if (lw > rwid / 2 && dt < hr / 4 && db > hr / 2) return 0;
  px0[0] = x0, px1[0] = j, py0[0] = lt, py1[0] = lb;
  px0[1] = kk, px1[1] = x1, py0[1] = rt, py1[1] = rb;
  return ReplacePiece(ws, k, 2, px0, px1, py0, py1);
}

/*
 * SplitOffRightPiece
 *   k: a wide piece of a low line
 * Returns 1 when it split, 0 otherwise, -1 when the pieces would pass 100.
 * Notes:
 *   1. Two empty columns within two heights of the right end cut off a solid
 *      character (every row of it inked); a piece whose rows lie within the
 *      left part's rows is split only when the left part is itself two lines.
 */
int SplitOffRightPiece(LayoutWorkspace* ws, int k) {
  if (k < 0 || k >= ws->columnPartCount) return 0;
  const int x0 = ws->partX0[k], x1 = ws->partX1[k], y0 = ws->partY0[k], y1 = ws->partY1[k];
  const int h = y1 - y0;
  const int start = x1 - h / 2;
  const int lo = (x1 - 2 * h) > (x0 + h / 2) ? (x1 - 2 * h) : (x0 + h / 2);
  int s = -1;
  for (int c = start; c - 1 > lo; --c) {
    if (ColumnFree(ws, c, y0, y1 - 1) && ColumnFree(ws, c - 1, y0, y1 - 1)) {
      s = c;
      break;
    }
  }
  if (s < 0 || s == start) return 0;
  int rt, rb, lt, lb;
  FitSpanRows(ws, s, x1, y0, y1, &rt, &rb);
  for (int r = rt + 1; r <= rb - 1; ++r) {
    if (RowFree(ws, r, s, x1)) return 0;
  }
  FitSpanRows(ws, x0, s, y0, y1, &lt, &lb);
  const int inkL = lb - lt - 1;
  const int inkR = rb - rt - 1;
  const int q = (inkL < inkR ? inkL : inkR) / 4;
  int px0[3], px1[3], py0[3], py1[3];
  if (rt + 1 >= lt + 1 - q && rb - 1 <= lb - 1 + q) {
    const int lw = s - x0;
    if (!(inkL < lw / 2 && inkL >= 22)) return 0;
    int v = -1;
    for (int r = lt + 8; r < lb - 7; ++r) {
      if (RowFree(ws, r, x0, s)) {
        v = r;
        break;
      }
    }
    if (v < 0) return 0;
    if (v - lt >= lw / 2 && lb - v >= lw / 2) return 0;
    px0[0] = x0, px1[0] = s, py0[0] = lt, py1[0] = v;
    px0[1] = x0, px1[1] = s, py0[1] = v, py1[1] = lb;
    px0[2] = s, px1[2] = x1, py0[2] = rt, py1[2] = rb;
    return ReplacePiece(ws, k, 3, px0, px1, py0, py1);
  }
  px0[0] = x0, px1[0] = s, py0[0] = lt, py1[0] = lb;
  px0[1] = s, px1[1] = x1, py0[1] = rt, py1[1] = rb;
  return ReplacePiece(ws, k, 2, px0, px1, py0, py1);
}

namespace {

// Whether piece i and piece i + 1 of a low line are parts of one character; a
// is piece i's width, or the width of the piece it absorbed last.
bool ShouldMergeAdjacent(const LayoutWorkspace* ws, int i, int n, int a, int gap) {
  const int hl = ws->partY1[i] - ws->partY0[i];
  const int hr = ws->partY1[i + 1] - ws->partY0[i + 1];
  const int wi = ws->partX1[i] - ws->partX0[i];
  const int wr = ws->partX1[i + 1] - ws->partX0[i + 1];
  const int dr = std::abs((ws->partY0[i] + ws->partY1[i]) / 2 - (ws->partY0[i + 1] + ws->partY1[i + 1]) / 2);
  if (hl >= 7 && dr > hl / 4) return false;
  if (hr > 6 && (dr >= 5 || dr > hr / 4)) return false;
  if (hr <= 6 && dr > 4) return false;
  if (i == 0 && 2 * hl >= gap && hl < 14) return true;
  const bool c1 = hl * 3 / 2 >= wi && hr * 3 / 2 >= wr;
  const bool c2 = gap >= 14 && gap >= hl * 3 / 2;
  const bool c3 = hl >= hr * 5 / 4 && (hl >= hr * 3 / 2 || (hr >= 15 && gap >= hr / 2));
  const bool c4 = hr >= hl * 5 / 4 && (hr >= hl * 3 / 2 || (hl >= 15 && gap >= hl / 2));
  if (!c1 && !c2 && !c3 && !c4) return true;
  if (a > 41 || wr > 41) return false;
  const bool unlike = (hl < hr * 3 / 4 || hr < hl * 3 / 4) && (a < wr * 3 / 4 || wr < a * 3 / 4);
  const bool thin = (2 * hl < a || 2 * a < hl) && (2 * hr < wr || 2 * wr < hr) && gap >= 14;
  if (unlike || thin) {
    const bool prevOk = i == 0 || gap >= ws->partX0[i] - ws->partX1[i - 1] + 7;
    const bool nextOk = i + 1 == n - 1 || gap >= ws->partX0[i + 2] - ws->partX1[i + 1] + 7;
    if (gap >= 28 && prevOk && nextOk) return false;
    if (2 * hl < wi) {
      if (2 * hr < wr && gap > 13) return false;
      if (2 * hr < wr) return true;
    }
    const int dw = std::abs(a - wr);
    if ((a >= hl * 3 / 2 || wr >= hr * 3 / 2 || (dw >= a / 4 && dw >= wr / 4)) && (dw >= a / 4 || dw >= wr / 4)) {
      const int diff = std::abs(ws->partY0[i] - ws->partY0[i + 1]) + std::abs(ws->partY1[i] - ws->partY1[i + 1]);
      if (diff >= hl / 4 || diff >= hr / 4) return false;
    }
  }
  return true;
}

}  // namespace

/*
 * MergeAdjacentPieces
 * Notes:
 *   1. Chinese characters with separate left and right components fall apart
 *      into pieces at the empty column between them; pieces at one height
 *      whose joined shape is a square character are merged back.
 *   2. Pieces wider than 41 are words already and never merge.
 */
void MergeAdjacentPieces(LayoutWorkspace* ws) {
  int n = ws->columnPartCount;
  int i = 0;
  int a = n > 0 ? ws->partX1[0] - ws->partX0[0] : 0;
  while (i + 1 < n) {
    const int gap = ws->partX0[i + 1] - ws->partX1[i];
    if (gap >= 0 && ShouldMergeAdjacent(ws, i, n, a, gap)) {
      a = ws->partX1[i + 1] - ws->partX0[i + 1];
      ws->partX1[i] = ws->partX1[i + 1];
      if (ws->partY0[i + 1] < ws->partY0[i]) ws->partY0[i] = ws->partY0[i + 1];
      if (ws->partY1[i + 1] > ws->partY1[i]) ws->partY1[i] = ws->partY1[i + 1];
      n = RemovePart(ws, i + 1, n);
    } else {
      ++i;
      if (i < n) a = ws->partX1[i] - ws->partX0[i];
    }
  }
  ws->columnPartCount = n;
}

}  // namespace engine
