// line_pieces.cpp: pieces of a candidate line box and their sub-lines.
//
//   SplitLineIntoPieces     pieces of 300 pixels along the box, then sub-lines
//   SplitPiecesIntoRows     stacked sub-lines of a wide box, thin ones merged
//                           or erased, pieces aligned
//   SplitPiecesIntoColumns  side-by-side sub-columns of a tall box, aligned
//
// Stored rows: row 0 is the card's bottom edge, so "below" is a larger row
// index. Sub-lines are numbered from the bottom of a piece upward (sub-line 0
// has the largest rows); sub-columns from the right leftward. Every bound is
// exclusive: the blank line just outside the ink.

#include "engine/image/line_pieces.h"

#include <cstddef>

#include "engine/image/line_records.h"
#include "engine/image/row_gap_marks.h"

namespace engine {

namespace {

// Ink pixels of row r in columns c0 .. c1 - 1.
int RowInk(const uint8_t* image, int width, int r, int c0, int c1) {
  const uint8_t* row = image + static_cast<int64_t>(r) * width;
  int n = 0;
  for (int c = c0; c < c1; ++c) n += row[c] == 0;
  return n;
}

// Ink pixels of column c in rows r0 .. r1 - 1.
int ColumnInk(const uint8_t* image, int width, int c, int r0, int r1) {
  int n = 0;
  for (int r = r0; r < r1; ++r) n += image[static_cast<int64_t>(r) * width + c] == 0;
  return n;
}

// Inserts entry (s, e) at index j of piece i, later entries moving up; nothing
// when the piece is full.
bool InsertSub(PieceGrid* g, int i, int j, int s, int e) {
  if (g->subCount[i] >= kMaxSubLines || j < 0 || j > g->subCount[i]) return false;
  for (int t = g->subCount[i]; t > j; --t) {
    g->subStart[i][t] = g->subStart[i][t - 1];
    g->subEnd[i][t] = g->subEnd[i][t - 1];
  }
  g->subStart[i][j] = s;
  g->subEnd[i][j] = e;
  ++g->subCount[i];
  return true;
}

void RemoveSub(PieceGrid* g, int i, int j) {
  if (j < 0 || j >= g->subCount[i]) return;
  for (int t = j; t + 1 < g->subCount[i]; ++t) {
    g->subStart[i][t] = g->subStart[i][t + 1];
    g->subEnd[i][t] = g->subEnd[i][t + 1];
  }
  --g->subCount[i];
  g->subStart[i][g->subCount[i]] = 0;
  g->subEnd[i][g->subCount[i]] = 0;
}

// Pads piece i with empty entries up to index j.
void AddEmptyAt(PieceGrid* g, int i, int j) {
  while (g->subCount[i] <= j && g->subCount[i] < kMaxSubLines) InsertSub(g, i, g->subCount[i], 0, 0);
}

// Collapses every piece to one sub-line spanning its lowest and highest.
void CollapseAll(PieceGrid* g, int pieces) {
  for (int i = 0; i < pieces; ++i) {
    const int n = g->subCount[i];
    if (n < 1) continue;
    g->subStart[i][0] = g->subStart[i][n - 1];
    for (int j = 1; j < n; ++j) g->subStart[i][j] = g->subEnd[i][j] = 0;
    g->subCount[i] = 1;
  }
}

// ---- Wide boxes ----

struct RowPiece {
  const uint8_t* image;
  int width;
  int c0;
  int c1;
  int Ink(int r) const { return RowInk(image, width, r, c0, c1); }
};

// True when row r is crossed: some column has ink in rows r - 2 .. r + 2 and
// the row itself has at least two ink pixels.
bool RowCrossed(const RowPiece& p, int r, int rowInk) {
  if (rowInk < 2) return false;
  for (int c = p.c0; c < p.c1; ++c) {
    bool all = true;
    for (int y = r - 2; y <= r + 2 && all; ++y) all = p.image[static_cast<int64_t>(y) * p.width + c] == 0;
    if (all) return true;
  }
  return false;
}

// Steps 1 and 2: sub-lines of piece i by blank bands, scanning upward.
void FindRowSubLines(PieceGrid* g, int i, const RowPiece& p, int y0, int y1) {
  int e = y0 + 1;
  for (int r = y1 - 1; r >= y0 + 1; --r) {
    if (p.Ink(r) > 0) {
      e = r + 1;
      break;
    }
  }
  int t = e - 1;
  for (int r = y0 + 1; r < y1; ++r) {
    if (p.Ink(r) > 0) {
      t = r - 1;
      break;
    }
  }
  g->subCount[i] = 1;
  g->subStart[i][0] = t;
  g->subEnd[i][0] = e;
  int r = e - 4;
  while (r >= t + 4) {
    const int ink = p.Ink(r);
    if (RowCrossed(p, r, ink)) {
      --r;
      continue;
    }
    int cut = r;
    int best = ink;
    if (ink > 0) {
      for (int y = r - 1; y >= r - 10 && y >= t + 4; --y) {
        const int n = p.Ink(y);
        if (n == 0) {
          cut = y;
          best = 0;
          break;
        }
        if (n < best) {
          best = n;
          cut = y;
        }
      }
    }
    int b = t + 2;
    for (int y = cut - 1; y >= t + 2; --y) {
      if (p.Ink(y) > 0) {
        b = y + 1;
        break;
      }
    }
    const int k = g->subCount[i];
    g->subStart[i][k - 1] = cut;
    if (k >= kMaxSubLines) break;
    g->subStart[i][k] = t;
    g->subEnd[i][k] = b;
    g->subCount[i] = k + 1;
    if (k + 1 >= kMaxSubLines) break;
    r = b - 8;
  }
}

// Step 3: thin sub-lines merged into a neighbour or, when isolated, erased.
void MergeThinSubLines(PieceGrid* g, int i, const RowPiece& p, uint8_t* image, int y0, int y1) {
  const int n0 = g->subCount[i];
  if (n0 < 2) return;
  const int m = (y1 - y0) / n0;
  int l = 0;
  while (l < g->subCount[i]) {
    const int n = g->subCount[i];
    const int s = g->subEnd[i][l] - g->subStart[i][l];
    const bool thin = s < 18 || s <= m / 2;
    if (!thin) {
      ++l;
      continue;
    }
    const int gapBelow = l > 0 ? g->subStart[i][l - 1] - g->subEnd[i][l] : 0;
    const int gapAbove = l + 1 < n ? g->subStart[i][l] - g->subEnd[i][l + 1] : 0;
    const bool isolated = (l == 0 || s < gapBelow) && (l == n - 1 || s < gapAbove);
    if (isolated) {
      if (s < 18) {
        for (int r = g->subStart[i][l]; r < g->subEnd[i][l]; ++r) {
          uint8_t* row = image + static_cast<int64_t>(r) * p.width;
          for (int c = p.c0; c < p.c1; ++c) row[c] = 255;
        }
      }
      RemoveSub(g, i, l);
    } else if (s < 13 || s < m / 2) {
      if (n == 2) {
        g->subStart[i][0] = g->subStart[i][1];
        RemoveSub(g, i, 1);
        return;
      }
      if (l == 0) {
        g->subStart[i][0] = g->subStart[i][1];
        RemoveSub(g, i, 1);
      } else if (l == n - 1) {
        g->subStart[i][l - 1] = g->subStart[i][l];
        RemoveSub(g, i, l);
      } else if (gapBelow < gapAbove) {
        g->subStart[i][l - 1] = g->subStart[i][l];
        RemoveSub(g, i, l);
      } else {
        g->subStart[i][l] = g->subStart[i][l + 1];
        RemoveSub(g, i, l + 1);
      }
    } else {
      ++l;
      continue;
    }
    if (n < 3) return;
  }
}

// A row between from (inclusive) and to (exclusive), searched from from
// toward to (upward), with fewer than 10 ink pixels in the piece's columns;
// -1 when none. A piece without columns gives from at once.
int LightRowUpward(const RowPiece& p, int from, int to) {
  if (p.c1 <= p.c0) return from;
  for (int r = from; r > to; --r) {
    if (p.Ink(r) < 10) return r;
  }
  return -1;
}

// Runs findSubLines with the solid marks of the box (filled icons beside two
// rows of small print, see row_gap_marks.h) lifted out of the image, so that
// the rows beside them split. A mark that then stands beside two or more
// sub-lines of a piece stays out: it is no text, and as one box across both
// rows it would be read as junk. The other marks are put back and, when any
// is, the search runs again with them in place.
template <typename Find>
void LeaveOutSolidMarks(uint8_t* image, int W, const TextBox* box, const PieceGrid* g, int pieces,
                        const Find& findSubLines) {
  RowGapMarks marks;
  FindRowGapMarks(image, W, box->x0, box->x1, box->y0, box->y1, &marks);
  const int n = static_cast<int>(marks.marks.size());
  if (n == 0) {
    findSubLines();
    return;
  }
  for (int m = 0; m < n; ++m) PaintRowGapMark(image, marks, m, 255);
  findSubLines();
  int kept = 0;
  for (int m = 0; m < n; ++m) {
    const RowGapMarks::Mark& k = marks.marks[static_cast<size_t>(m)];
    bool beside = false;
    for (int i = 0; i < pieces && !beside; ++i) {
      if (g->pieceEnd[i] <= k.x0 || k.x1 <= g->pieceStart[i]) continue;
      int rows = 0;
      for (int j = 0; j < g->subCount[i]; ++j) {
        if (g->subStart[i][j] < k.y1 && k.y0 < g->subEnd[i][j]) ++rows;
      }
      beside = rows >= 2;
    }
    if (beside) {
      ++kept;
    } else {
      PaintRowGapMark(image, marks, m, 0);
    }
  }
  if (kept < n) findSubLines();
}

}  // namespace

/*
 * SplitPiecesIntoRows
 *   context  block part: current block image and size; pieceGrid in/out
 *   box      the local box
 * Returns 1; -1 without a current block image; -5 for a missing argument.
 * Notes:
 *   1. A row is no gap while a stroke crosses it (five rows of ink in one
 *      column); between two gaps the cut goes at the first blank row, else the
 *      lightest, within ten rows.
 *   2. Thin sub-lines (below 18 rows or half the mean) are merged into a
 *      neighbour, or erased from the image when they stand alone under 18
 *      rows (an underline or a ruled line between two text lines).
 *   3. The alignment makes sub-line j of every piece the same text line: a
 *      piece whose line lies wholly above the reference gets an empty entry;
 *      a reference line that spans two sub-lines of the next piece is split
 *      at a light row of its own piece, or the two are merged.
 *   4. No piece takes a ninth entry.
 *   5. Filled icons as tall as two rows of small print are left out of the
 *      gap search (one in every piece would cross every row between the
 *      rows); one that stands beside two sub-lines is cleared from the image.
 */
int SplitPiecesIntoRows(RecognizerContext* context, const TextBox* box) {
  if (context == nullptr || box == nullptr) return -5;
  uint8_t* image = context->curBlockImage;
  if (image == nullptr) return -1;
  PieceGrid* g = &context->pieceGrid;
  const int W = context->curBlockWidth;
  const int pieces = g->gridColumns;
  auto pieceOf = [&](int i) { return RowPiece{image, W, g->pieceStart[i], g->pieceEnd[i]}; };
  auto findSubLines = [&]() {
    for (int i = 0; i < pieces; ++i) {
      const RowPiece p = pieceOf(i);
      FindRowSubLines(g, i, p, box->y0, box->y1);
      MergeThinSubLines(g, i, p, image, box->y0, box->y1);
    }
  };
  LeaveOutSolidMarks(image, W, box, g, pieces, findSubLines);
  if (pieces < 2) {
    g->gridRows = g->subCount[0];
    return 1;
  }

  if (g->subCount[0] == 1) {
    bool split = false;
    if (g->subCount[1] == 2) {
      const int s0 = g->subStart[1][0], e0 = g->subEnd[1][0];
      const int s1 = g->subStart[1][1], e1 = g->subEnd[1][1];
      const int from = s0 + (e0 - s0) / 4;
      const int to = e1 - (e1 - s1) / 4;
      const int r = LightRowUpward(pieceOf(0), from, to - 1);
      if (r >= 0 && r > g->subStart[0][0] && r < g->subEnd[0][0]) {
        InsertSub(g, 0, 1, g->subStart[0][0], r);
        g->subStart[0][0] = r;
        split = true;
      }
    }
    if (!split) {
      CollapseAll(g, pieces);
      g->gridRows = 1;
      return 1;
    }
  }
  if (g->subCount[0] == 0) {
    g->gridRows = 0;
    return 1;
  }

  for (int j = 0; j < g->subCount[0] && j < kMaxSubLines; ++j) {
    int ref = 0;
    int q = g->subStart[0][j] + (g->subEnd[0][j] - g->subStart[0][j]) / 4;
    int m = (g->subStart[0][j] + g->subEnd[0][j]) / 2;
    for (int k = 1; k < pieces; ++k) {
      if (g->subCount[k] <= j) {
        AddEmptyAt(g, k, j);
        continue;
      }
      if (g->subEnd[k][j] < m) {
        InsertSub(g, k, j, 0, 0);
        continue;
      }
      int qk = g->subStart[k][j] + (g->subEnd[k][j] - g->subStart[k][j]) / 4;
      bool splitPrevious = false;
      if (q < g->subStart[k][j] && j + 1 < g->subCount[k] && g->subEnd[k][j + 1] > q) {
        int r = -1;
        if (q < qk) r = LightRowUpward(pieceOf(k - 1), qk, q);
        if (r >= 0 && r > g->subStart[k - 1][j] && r < g->subEnd[k - 1][j] &&
            InsertSub(g, k - 1, j + 1, g->subStart[k - 1][j], r)) {
          g->subStart[k - 1][j] = r;
          splitPrevious = true;
        } else {
          g->subStart[k][j] = g->subStart[k][j + 1];
          RemoveSub(g, k, j + 1);
          qk = g->subStart[k][j] + (g->subEnd[k][j] - g->subStart[k][j]) / 4;
        }
      }
      if (!splitPrevious) {
        const int ps = g->subStart[k - 1][j];
        const int pe = g->subEnd[k - 1][j];
        if (j < g->subCount[k - 1] && pe - ps >= 18 && qk < ps && j + 1 < g->subCount[k - 1] &&
            g->subEnd[k - 1][j + 1] > qk) {
          const int r = LightRowUpward(pieceOf(k), ps, qk);
          if (r >= 0 && r > g->subStart[k][j] && r < g->subEnd[k][j] &&
              InsertSub(g, k, j + 1, g->subStart[k][j], r)) {
            g->subStart[k][j] = r;
          } else {
            for (int e = k - 1; e >= 0; --e) {
              if (j + 1 >= g->subCount[e] || g->subEnd[e][j + 1] <= qk) break;
              g->subStart[e][j] = g->subStart[e][j + 1];
              RemoveSub(g, e, j + 1);
            }
          }
        }
      }
      ref = k;
      q = g->subStart[ref][j] + (g->subEnd[ref][j] - g->subStart[ref][j]) / 4;
      m = (g->subStart[ref][j] + g->subEnd[ref][j]) / 2;
    }
  }
  g->gridRows = g->subCount[0];
  return 1;
}

namespace {

// ---- Tall boxes ----

struct ColumnPiece {
  const uint8_t* image;
  int width;
  int r0;
  int r1;
  int Ink(int c) const { return ColumnInk(image, width, c, r0, r1); }
};

bool ColumnCrossed(const ColumnPiece& p, int c, int ink) {
  if (ink < 2) return false;
  for (int r = p.r0; r < p.r1; ++r) {
    const uint8_t* row = p.image + static_cast<int64_t>(r) * p.width;
    if (row[c - 2] == 0 && row[c - 1] == 0 && row[c] == 0 && row[c + 1] == 0 && row[c + 2] == 0) return true;
  }
  return false;
}

void FindColumnSubLines(PieceGrid* g, int i, const ColumnPiece& p, int x0, int x1) {
  int right = x0 + 1;
  for (int c = x1 - 1; c >= x0 + 1; --c) {
    if (p.Ink(c) > 0) {
      right = c + 1;
      break;
    }
  }
  int left = right - 1;
  for (int c = x0 + 1; c < x1; ++c) {
    if (p.Ink(c) > 0) {
      left = c - 1;
      break;
    }
  }
  g->subCount[i] = 1;
  g->subStart[i][0] = left;
  g->subEnd[i][0] = right;
  int c = right - 6;
  while (c >= left + 6) {
    const int ink = p.Ink(c);
    if (ColumnCrossed(p, c, ink)) {
      --c;
      continue;
    }
    int cut = c;
    int best = ink;
    if (ink > 0) {
      for (int x = c - 1; x >= c - 10 && x >= left + 6; --x) {
        const int n = p.Ink(x);
        if (n == 0) {
          cut = x;
          break;
        }
        if (n < best) {
          best = n;
          cut = x;
        }
      }
    }
    int b = left + 2;
    for (int x = cut - 1; x >= left + 2; --x) {
      if (p.Ink(x) > 0) {
        b = x + 1;
        break;
      }
    }
    const int k = g->subCount[i];
    g->subStart[i][k - 1] = cut;
    if (k >= kMaxSubLines) break;
    g->subStart[i][k] = left;
    g->subEnd[i][k] = b;
    g->subCount[i] = k + 1;
    if (k + 1 >= kMaxSubLines) break;
    c = b - 8;
  }
}

// A column from `from` leftward while above `to` with fewer than 10 ink pixels
// in the piece's rows; -1 when none; from at once for a piece without rows.
int LightColumnLeftward(const ColumnPiece& p, int from, int to) {
  if (p.r1 <= p.r0) return from;
  for (int c = from; c > to; --c) {
    if (p.Ink(c) < 10) return c;
  }
  return -1;
}

}  // namespace

/*
 * SplitPiecesIntoColumns
 *   context  block part: current block image and size; pieceGrid in/out
 *   box      the local box
 * Returns 1; -1 without a current block image; -5 for a missing argument.
 * Notes:
 *   1. The sub-line search of SplitPiecesIntoRows with rows and columns
 *      exchanged, from the right edge leftward; nothing is merged or erased.
 *   2. A top piece with two wide sub-columns meeting near the block's middle
 *      whose ink starts far above the box's end is read as two separate
 *      columns over a lower part of different width: the grid is rewritten as
 *      two pieces of two sub-columns.
 */
int SplitPiecesIntoColumns(RecognizerContext* context, const TextBox* box) {
  if (context == nullptr || box == nullptr) return -5;
  uint8_t* image = context->curBlockImage;
  if (image == nullptr) return -1;
  PieceGrid* g = &context->pieceGrid;
  const int W = context->curBlockWidth;
  const int pieces = g->gridRows;
  auto pieceOf = [&](int i) { return ColumnPiece{image, W, g->pieceStart[i], g->pieceEnd[i]}; };
  for (int i = 0; i < pieces; ++i) FindColumnSubLines(g, i, pieceOf(i), box->x0, box->x1);

  const int top = pieces - 1;
  if (pieces >= 2 && g->subCount[top] == 2) {
    const int l0 = g->subStart[top][0];
    const int r1 = g->subEnd[top][1];
    const int mid = W / 2;
    const bool nearMiddle = l0 >= mid - W / 8 && l0 <= mid + W / 8;
    const bool wide = g->subEnd[top][0] - g->subStart[top][0] > 30 && g->subEnd[top][1] - g->subStart[top][1] > 30;
    if (nearMiddle && wide) {
      const int col = (l0 + r1) / 2;
      int f = -1;
      for (int r = g->pieceStart[top]; r < box->y1; ++r) {
        if (image[static_cast<int64_t>(r) * W + col] == 0) {
          f = r;
          break;
        }
      }
      if (f >= 0 && f < box->y1 - 72) {
        int stop = g->pieceEnd[top];
        if (f - W / 2 > stop) stop = f - W / 2;
        int blank = -1;
        for (int r = f; r >= stop && r > box->y0; --r) {
          if (RowInk(image, W, r, box->x0 + 1, box->x1) == 0) {
            blank = r;
            break;
          }
        }
        if (blank >= 0) {
          int o = -1;
          int qq = -1;
          for (int r = blank + 1; r < box->y1; ++r) {
            for (int c = box->x0 + 1; c < box->x1; ++c) {
              if (image[static_cast<int64_t>(r) * W + c] != 0) continue;
              if (o < 0 || c < o) o = c;
              if (c > qq) qq = c;
            }
          }
          if (o >= 0 && qq - o < 3 * W / 4) {
            const int s1 = g->subStart[top][0], e1 = g->subEnd[top][0];
            const int s2 = g->subStart[top][1], e2 = g->subEnd[top][1];
            const int topStart = g->pieceStart[top];
            g->gridRows = 2;
            g->gridColumns = 2;
            g->pieceStart[0] = blank;
            g->pieceEnd[0] = box->y1;
            g->subCount[0] = 2;
            g->subStart[0][0] = o - 1;
            g->subEnd[0][0] = qq + 1;
            g->subStart[0][1] = 0;
            g->subEnd[0][1] = 0;
            g->pieceStart[1] = topStart;
            g->pieceEnd[1] = blank;
            g->subCount[1] = 2;
            g->subStart[1][0] = s1;
            g->subEnd[1][0] = e1;
            g->subStart[1][1] = s2;
            g->subEnd[1][1] = e2;
            return 1;
          }
        }
      }
    }
  }

  if (pieces < 2 || g->subCount[0] <= 1) {
    CollapseAll(g, pieces);
    g->gridColumns = pieces > 0 ? (g->subCount[0] > 0 ? 1 : 0) : 0;
    return 1;
  }
  for (int i = 0; i < g->subCount[0] && i < kMaxSubLines; ++i) {
    for (int k = 1; k < pieces; ++k) {
      if (g->subCount[k] <= i) {
        AddEmptyAt(g, k, i);
        continue;
      }
      // Start/End hold the left and right edges of a sub-column.
      if (i + 1 < g->subCount[k] && i < g->subCount[k - 1] &&
          g->subStart[k - 1][i] < g->subEnd[k][i + 1] && g->subStart[k][i] < g->subEnd[k][i]) {
        bool done = false;
        if (g->subStart[k][i] >= g->subEnd[k][i + 1]) {
          const int c = LightColumnLeftward(pieceOf(k - 1), g->subStart[k][i], g->subEnd[k][i + 1]);
          if (c >= 0 && c > g->subStart[k - 1][i] && c < g->subEnd[k - 1][i] &&
              InsertSub(g, k - 1, i + 1, g->subStart[k - 1][i], c)) {
            g->subStart[k - 1][i] = c;
            done = true;
          }
        }
        if (done) continue;
        g->subStart[k][i] = g->subStart[k][i + 1];
        RemoveSub(g, k, i + 1);
      }
      if (i + 1 < g->subCount[k - 1] && g->subStart[k - 1][i] < g->subEnd[k][i] &&
          g->subStart[k][i] < g->subEnd[k - 1][i + 1]) {
        bool done = false;
        if (g->subStart[k - 1][i] >= g->subEnd[k - 1][i + 1]) {
          const int c = LightColumnLeftward(pieceOf(k), g->subStart[k - 1][i], g->subEnd[k - 1][i + 1]);
          if (c >= 0 && c > g->subStart[k][i] && c < g->subEnd[k][i] &&
              InsertSub(g, k, i + 1, g->subStart[k][i], c)) {
            g->subStart[k][i] = c;
            done = true;
          }
        }
        if (!done) {
          for (int e = k - 1; e >= 0; --e) {
            if (i + 1 >= g->subCount[e] || !(g->subStart[k][i] < g->subEnd[e][i + 1])) break;
            g->subStart[e][i] = g->subStart[e][i + 1];
            RemoveSub(g, e, i + 1);
          }
        }
      }
    }
  }
  g->gridColumns = g->subCount[0];
  return 1;
}

/*
 * SplitLineIntoPieces
 *   context  block part: current block; pieceGrid is written
 *   box      the local box (x0, x1, y0, y1), exclusive
 * Returns 1; -1 without a current block image, for a box outside the block, or
 * when the sub-line search fails; -5 for a missing argument.
 * Notes:
 *   1. Pieces are 300 pixels long; the last takes the remainder (300 to 599).
 *      A box longer than eight pieces (2,700 pixels) keeps eight, the last
 *      one longer, rather than overrunning the grid.
 *   2. Boxes of one piece, and boxes 60 pixels or less across, keep one
 *      sub-line: two text lines that close are cut apart elsewhere.
 */
int SplitLineIntoPieces(RecognizerContext* context, const TextBox* box) {
  if (context == nullptr || box == nullptr) return -5;
  if (context->curBlockImage == nullptr) return -1;
  const int W = context->curBlockWidth;
  const int H = context->curBlockHeight;
  if (box->x0 < 0 || box->y0 < 0 || box->x1 > W || box->y1 > H || box->x1 <= box->x0 || box->y1 <= box->y0) {
    return -1;
  }
  PieceGrid* g = &context->pieceGrid;
  *g = PieceGrid{};
  const int w = box->x1 - box->x0;
  const int h = box->y1 - box->y0;
  if (h - 1 < w) {
    int n = w <= kPieceLength ? 1 : (w - 1) / kPieceLength;
    if (n > kMaxLinePieces) n = kMaxLinePieces;
    g->gridColumns = n;
    g->gridRows = 1;
    for (int i = 0; i < n; ++i) {
      g->pieceStart[i] = box->x0 + kPieceLength * i;
      g->pieceEnd[i] = i + 1 < n ? box->x0 + kPieceLength * (i + 1) : box->x1;
      g->subCount[i] = 1;
      g->subStart[i][0] = box->y0;
      g->subEnd[i][0] = box->y1;
    }
    if (n < 2 || h <= 60) return 1;
    return SplitPiecesIntoRows(context, box) >= 0 ? 1 : -1;
  }
  int n = h <= kPieceLength ? 1 : (h - 1) / kPieceLength;
  if (n > kMaxLinePieces) n = kMaxLinePieces;
  g->gridRows = n;
  g->gridColumns = 1;
  for (int i = 0; i < n; ++i) {
    g->pieceEnd[i] = box->y1 - kPieceLength * i;
    g->pieceStart[i] = i + 1 < n ? box->y1 - kPieceLength * (i + 1) : box->y0;
    g->subCount[i] = 1;
    g->subStart[i][0] = box->x0;
    g->subEnd[i][0] = box->x1;
  }
  if (n < 2 || w <= 60) return 1;
  return SplitPiecesIntoColumns(context, box) >= 0 ? 1 : -1;
}

}  // namespace engine
