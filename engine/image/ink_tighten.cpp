// ink_tighten.cpp: shrinking boxes of text to their ink.
//
//   Tightening a box in local coordinates
//     TightenBoxVertically     top and bottom edges, dots above and below
//     TightenBoxHorizontally   left and right edges, specks at the ends
//
//   Tightening a box of text in the current block
//     TightenCellBox           a character cell's box
//     TightenBox               a plain box, through a temporary cell
//
// The scans are direct byte tests on the block's binary image (0 ink, 255
// paper); nothing is copied or allocated.

#include "engine/image/ink_tighten.h"

namespace engine {

namespace {

// True when a pixel of row r in columns xa .. xb is ink.
bool RowHasInk(const uint8_t* image, int rowLength, int r, int xa, int xb) {
  const uint8_t* row = image + static_cast<int64_t>(r) * rowLength;
  for (int x = xa; x <= xb; ++x) {
    if (row[x] == 0) return true;
  }
  return false;
}

// True when a pixel of column c in rows ya .. yb is ink.
bool ColumnHasInk(const uint8_t* image, int rowLength, int c, int ya, int yb) {
  for (int y = ya; y <= yb; ++y) {
    if (image[static_cast<int64_t>(y) * rowLength + c] == 0) return true;
  }
  return false;
}

// Exclusive extent of the ink in rows ya .. yb and columns xa .. xb along x
// (alongX) or along y: the blank line before the first inked line and the one
// after the last. 0, 0 when the area holds no ink.
void InkExtent(const uint8_t* image, int rowLength, int xa, int xb, int ya, int yb, bool alongX, int* lo,
               int* hi) {
  int first = -1;
  int last = -1;
  for (int y = ya; y <= yb; ++y) {
    const uint8_t* row = image + static_cast<int64_t>(y) * rowLength;
    for (int x = xa; x <= xb; ++x) {
      if (row[x] != 0) continue;
      const int v = alongX ? x : y;
      if (first < 0 || v < first) first = v;
      if (v > last) last = v;
    }
  }
  if (first < 0) {
    *lo = 0;
    *hi = 0;
    return;
  }
  *lo = first - 1;
  *hi = last + 1;
}

}  // namespace

/*
 * TightenBoxVertically
 *   image      binary image, 0 ink
 *   box        local box, in/out; only y0 and y1 change
 *   rowLength  bytes per image row
 * Notes:
 *   1. A row has ink when one of its pixels in columns x0 + 1 .. x1 - 1 is 0.
 *   2. The top edge moves down to the blank row above the first inked row;
 *      when the edge row itself holds ink (the box cut through a character)
 *      it moves up to the first blank row, at most a quarter of the box's
 *      height, so that the character is not cut.
 *   3. The bottom edge only moves up. A box left lower than 3 rows collapses
 *      (y1 = y0): it holds nothing worth a character.
 *   4. Appendage cut: a part at either end that is separated from the rest by
 *      a blank row within the end eighth of the box, and is narrower than half
 *      the box or taller than a quarter of it, is cut off (a dot above an i or
 *      a speck below a line). Boxes 193 pixels or more in a side, and tall
 *      narrow boxes of 97 rows or more, are left whole: their ends are text.
 */
void TightenBoxVertically(const uint8_t* image, TextBox* box, int rowLength) {
  if (image == nullptr || box == nullptr || rowLength <= 0) return;
  const TextBox b = *box;
  const int xa = b.x0 + 1;
  const int xb = b.x1 - 1;
  auto ink = [&](int r) { return RowHasInk(image, rowLength, r, xa, xb); };
  const int h = b.y1 - b.y0;
  int y0 = b.y0;
  int y1 = b.y1;

  if (!ink(b.y0)) {
    int first = -1;
    for (int r = b.y0 + 1; r < b.y1; ++r) {
      if (ink(r)) {
        first = r;
        break;
      }
    }
    y0 = first < 0 ? b.y1 - 1 : first - 1;
    if (y0 < b.y0) y0 = b.y0;
  } else if (h > 3 && b.y0 > 0) {
    for (int r = b.y0 - 1;; --r) {
      if (!ink(r)) {
        y0 = r;
        break;
      }
      if (!(r > b.y0 - h / 4 && r > 0)) break;
    }
  }

  for (int r = b.y1 - 1; r >= y0 + 1 && !ink(r); --r) y1 = r;
  if (y1 - y0 < 3) y1 = y0;

  const int iw = b.x1 - b.x0 - 1;
  const int g = y1 - y0 - 1;
  if ((g <= 3 * iw || g < 97) && iw < 193 && g < 193) {
    // Top appendage.
    int k = y0 + g / 8;
    if (k > y0 && k < y1) {
      const bool startFree = !ink(k);
      while (k > y0 && ink(k)) --k;
      if (k > y0) {
        int l = 0;
        int r = 0;
        InkExtent(image, rowLength, xa, xb, y0 + 1, k - 1, true, &l, &r);
        if (startFree) {
          while (k + 1 < y1 && !ink(k + 1)) ++k;
        }
        if (r - l <= iw / 2 || k - y0 >= g / 4) y0 = k;
      }
    }
    // Bottom appendage: measured with the sizes from before the top cut.
    k = y1 - g / 8;
    if (k > y0 && k < y1) {
      const bool startFree = !ink(k);
      while (k < y1 && ink(k)) ++k;
      if (k < y1) {
        int l = 0;
        int r = 0;
        InkExtent(image, rowLength, xa, xb, k + 1, y1 - 1, true, &l, &r);
        if (startFree) {
          while (k - 1 > y0 + 1 && !ink(k - 1)) --k;
        }
        if (r - l <= iw / 2 || y1 - k >= g / 4) y1 = k;
      }
    }
  }
  box->y0 = static_cast<int16_t>(y0);
  box->y1 = static_cast<int16_t>(y1);
}

/*
 * TightenBoxHorizontally
 *   image      binary image, 0 ink
 *   box        local box, in/out; only x0 and x1 change
 *   rowLength  bytes per image row
 * Notes:
 *   1. A column has ink when one of its pixels in rows y0 + 1 .. y1 - 1 is 0.
 *   2. The edges only move inward: the left to the blank column before the
 *      first inked column (x1 - 1 when there is none), the right to the blank
 *      column after the last inked one.
 *   3. Appendage cut as in TightenBoxVertically with rows and columns
 *      exchanged, tried only on boxes more than 7 columns wide: a part at an
 *      end whose ink is at most half the box's height, or that is a quarter
 *      of its width, is cut off.
 */
void TightenBoxHorizontally(const uint8_t* image, TextBox* box, int rowLength) {
  if (image == nullptr || box == nullptr || rowLength <= 0) return;
  const TextBox b = *box;
  const int ya = b.y0 + 1;
  const int yb = b.y1 - 1;
  auto ink = [&](int c) { return ColumnHasInk(image, rowLength, c, ya, yb); };
  int x0 = b.x0;
  int x1 = b.x1;

  int first = -1;
  for (int c = b.x0 + 1; c < b.x1; ++c) {
    if (ink(c)) {
      first = c;
      break;
    }
  }
  if (first < 0) {
    if (b.x1 - 1 > x0) x0 = b.x1 - 1;
  } else {
    x0 = first - 1;
    int last = first;
    for (int c = b.x1 - 1; c > first; --c) {
      if (ink(c)) {
        last = c;
        break;
      }
    }
    x1 = last + 1;
  }

  const int iw = x1 - x0 - 1;
  const int ih = b.y1 - b.y0 - 1;
  if ((iw <= 3 * ih || iw < 97) && iw < 193 && ih < 193 && iw > 7) {
    // Left appendage.
    int k = x0 + iw / 8;
    if (k > x0 && k < x1) {
      const bool startFree = !ink(k);
      while (k > x0 && ink(k)) --k;
      if (k > x0) {
        int top = 0;
        int bottom = 0;
        InkExtent(image, rowLength, x0 + 1, k - 1, ya, yb, false, &top, &bottom);
        if (startFree) {
          while (k + 1 < x1 && !ink(k + 1)) ++k;
        }
        if (bottom - top <= ih / 2 || k - x0 >= iw / 4) x0 = k;
      }
    }
    // Right appendage: measured with the width from before the left cut.
    k = x1 - iw / 8;
    if (k > x0 && k < x1) {
      const bool startFree = !ink(k);
      while (k < x1 && ink(k)) ++k;
      if (k < x1) {
        int top = 0;
        int bottom = 0;
        InkExtent(image, rowLength, k + 1, x1 - 1, ya, yb, false, &top, &bottom);
        if (startFree) {
          while (k - 1 > x0 + 1 && !ink(k - 1)) --k;
        }
        if (bottom - top <= ih / 2 || x1 - k >= iw / 4) x1 = k;
      }
    }
  }
  box->x0 = static_cast<int16_t>(x0);
  box->x1 = static_cast<int16_t>(x1);
}

/*
 * TightenCellBox
 *   context  block part: the current-block fields
 *   cell     its box is tightened in place
 * Notes:
 *   1. The box is tightened vertically, then horizontally, in the current
 *      block's local coordinates.
 *   2. When the vertical step took off more than a quarter of the remaining
 *      height at either end (a dot or a neighbouring line's descender), the
 *      side edges were measured over rows that are no longer the cell's: an
 *      edge the horizontal step left where it was is searched again, outward
 *      by at most a quarter of the height, for a column blank over the new
 *      rows.
 *   3. A box outside the current block is left alone rather than read past
 *      the block's image.
 */
void TightenCellBox(RecognizerContext* context, CharCell* cell) {
  if (context == nullptr || cell == nullptr || context->curBlockImage == nullptr) return;
  const uint8_t* image = context->curBlockImage;
  const int W = context->curBlockWidth;
  const int H = context->curBlockHeight;
  const int bx = context->curBlockX0;
  const int by = context->curBlockY0;
  TextBox b{static_cast<int16_t>(cell->x0 - bx), static_cast<int16_t>(cell->x1 - bx),
            static_cast<int16_t>(cell->y0 - by), static_cast<int16_t>(cell->y1 - by)};
  if (W <= 0 || H <= 0 || b.x0 < 0 || b.x0 > b.x1 || b.x1 > W || b.x0 >= W || b.y0 < 0 || b.y0 > b.y1 ||
      b.y1 > H || b.y0 >= H) {
    return;
  }
  const int entryY0 = b.y0;
  const int entryY1 = b.y1;
  TightenBoxVertically(image, &b, W);
  TightenBoxHorizontally(image, &b, W);

  const int height = b.y1 - b.y0;
  const int q = height / 4;
  if (b.y0 - entryY0 > q || entryY1 - b.y1 > q) {
    auto blank = [&](int c) { return !ColumnHasInk(image, W, c, b.y0 + 1, b.y1 - 1); };
    if (cell->x0 == b.x0 + bx && height > 3 && b.x0 > 0) {
      const int limit = b.x0 - q;
      for (int c = b.x0;; --c) {
        if (blank(c)) {
          b.x0 = static_cast<int16_t>(c);
          break;
        }
        const int next = c - 1;
        if (next <= limit || next < 1) break;
      }
    }
    if (cell->x1 == b.x1 + bx && height > 3) {
      const int start = b.x1;
      for (int c = start; c < W && c < start + q; ++c) {
        if (blank(c)) {
          b.x1 = static_cast<int16_t>(c);
          break;
        }
      }
    }
  }
  cell->x0 = static_cast<int16_t>(b.x0 + bx);
  cell->x1 = static_cast<int16_t>(b.x1 + bx);
  cell->y0 = static_cast<int16_t>(b.y0 + by);
  cell->y1 = static_cast<int16_t>(b.y1 + by);
}

/*
 * TightenBox
 *   context  block part: the current-block fields as they stand
 *   box      region coordinates, in/out
 */
void TightenBox(RecognizerContext* context, TextBox* box) {
  if (box == nullptr) return;
  CharCell cell{};
  cell.x0 = box->x0;
  cell.x1 = box->x1;
  cell.y0 = box->y0;
  cell.y1 = box->y1;
  TightenCellBox(context, &cell);
  box->x0 = cell.x0;
  box->x1 = cell.x1;
  box->y0 = cell.y0;
  box->y1 = cell.y1;
}

}  // namespace engine
