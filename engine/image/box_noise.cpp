// box_noise.cpp: flipping isolated specks inside a box of a binary image.
//
//   CleanBoxNoise     corners, borders, then the interior
//   CleanBoxCorners   the four corner pixels
//   CleanBoxBorders   the edge rows and columns without the corners
//
// The line finder cleans every candidate line box before cutting it; the glyph
// classifiers clean every character image before measuring it.

#include "engine/image/box_noise.h"

namespace engine {

namespace {

// The box being cleaned, half-open, and its image.
struct SpeckArea {
  uint8_t* image;
  int rowLength;
  int x0;
  int x1;
  int y0;
  int y1;

  bool Inside(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  uint8_t* At(int x, int y) const { return image + static_cast<int64_t>(y) * rowLength + x; }
  // True when (x, y) lies in the box and has the value c.
  bool Has(int x, int y, uint8_t c) const { return Inside(x, y) && *At(x, y) == c; }
};

const int kDx[4] = {1, -1, 0, 0};  // east, west, north, south
const int kDy[4] = {0, 0, -1, 1};

void Flip(const SpeckArea& a, int x, int y) {
  uint8_t* p = a.At(x, y);
  *p = static_cast<uint8_t>(~*p);
}

// True when a pixel beside (x, y) across direction d has the value c.
bool HasCrossNeighbour(const SpeckArea& a, int x, int y, int d, uint8_t c) {
  if (kDx[d] != 0) return a.Has(x, y - 1, c) || a.Has(x, y + 1, c);
  return a.Has(x - 1, y, c) || a.Has(x + 1, y, c);
}

// True when (x, y) is in the box, has the value c and no pixel across
// direction d has it.
bool IsClean(const SpeckArea& a, int x, int y, int d, uint8_t c) {
  return a.Has(x, y, c) && !HasCrossNeighbour(a, x, y, d, c);
}

/*
 * The speck rule for pixel (x, y) of value c, counting only neighbours inside
 * the box:
 *   1. no neighbour has c: flip the pixel;
 *   2. one neighbour (the partner) has c: when the partner has company across
 *      the run direction, flip the pixel alone; otherwise the pair is a run of
 *      two: flip it when the next pixel R2 is not clean (or outside), flip the
 *      pair and R2 when R2 is clean and the pixel after it R3 is not, and keep
 *      a thin line of four or more;
 *   3. two or more have c: keep it.
 */
void ApplySpeckRule(const SpeckArea& a, int x, int y) {
  const uint8_t c = *a.At(x, y);
  int partner = -1;
  int same = 0;
  for (int d = 0; d < 4; ++d) {
    if (a.Has(x + kDx[d], y + kDy[d], c)) {
      ++same;
      partner = d;
    }
  }
  if (same == 0) {
    Flip(a, x, y);
    return;
  }
  if (same != 1) return;
  const int px = x + kDx[partner];
  const int py = y + kDy[partner];
  if (HasCrossNeighbour(a, px, py, partner, c)) {
    Flip(a, x, y);
    return;
  }
  const int r2x = px + kDx[partner];
  const int r2y = py + kDy[partner];
  if (!IsClean(a, r2x, r2y, partner, c)) {
    Flip(a, x, y);
    Flip(a, px, py);
    return;
  }
  const int r3x = r2x + kDx[partner];
  const int r3y = r2y + kDy[partner];
  if (!IsClean(a, r3x, r3y, partner, c)) {
    Flip(a, x, y);
    Flip(a, px, py);
    Flip(a, r2x, r2y);
  }
}

SpeckArea AreaOf(TextBox box, uint8_t* image, int rowLength) {
  return SpeckArea{image, rowLength, box.x0, box.x1, box.y0, box.y1};
}

}  // namespace

/*
 * CleanBoxCorners
 *   box        half-open box in the image's coordinates
 *   image      binary image (0 ink, 255 paper)
 *   rowLength  bytes per image row
 * Notes:
 *   1. Only the two neighbours of a corner that lie inside the box count, and
 *      a run may not leave the box: a box 2 pixels high or wide flips the
 *      pair, 3 pixels up to three.
 */
void CleanBoxCorners(TextBox box, uint8_t* image, int rowLength) {
  if (image == nullptr || box.x1 - box.x0 < 2 || box.y1 - box.y0 < 2) return;
  const SpeckArea a = AreaOf(box, image, rowLength);
  ApplySpeckRule(a, a.x0, a.y0);
  ApplySpeckRule(a, a.x1 - 1, a.y0);
  ApplySpeckRule(a, a.x0, a.y1 - 1);
  ApplySpeckRule(a, a.x1 - 1, a.y1 - 1);
}

/*
 * CleanBoxBorders
 *   box, image, rowLength  as CleanBoxCorners
 * Notes:
 *   1. The top row, the bottom row, the left column and the right column, the
 *      corners left out, each walked from its far end back to the near one.
 */
void CleanBoxBorders(TextBox box, uint8_t* image, int rowLength) {
  if (image == nullptr || box.x1 - box.x0 < 2 || box.y1 - box.y0 < 2) return;
  const SpeckArea a = AreaOf(box, image, rowLength);
  for (int x = a.x1 - 2; x >= a.x0 + 1; --x) ApplySpeckRule(a, x, a.y0);
  for (int x = a.x1 - 2; x >= a.x0 + 1; --x) ApplySpeckRule(a, x, a.y1 - 1);
  for (int y = a.y1 - 2; y >= a.y0 + 1; --y) ApplySpeckRule(a, a.x0, y);
  for (int y = a.y1 - 2; y >= a.y0 + 1; --y) ApplySpeckRule(a, a.x1 - 1, y);
}

/*
 * CleanBoxNoise
 *   image        binary image (0 ink, 255 paper), changed in place
 *   rowLength    bytes per row
 *   imageHeight  rows of the image
 *   box          half-open: columns x0 .. x1 - 1, rows y0 .. y1 - 1
 * Notes:
 *   1. Flips are made in place; later visits see them, so the order (corners,
 *      borders, interior bottom row first and right to left) is part of the
 *      result.
 *   2. The box must lie inside the image, not only fit its size: a box that
 *      fits but is placed past the right or bottom edge is refused rather
 *      than cleaned beyond the image.
 *   3. An interior pixel with two or more neighbours of its own value is kept
 *      by the rule whatever lies further away; only the others run the rule.
 */
void CleanBoxNoise(uint8_t* image, int rowLength, int imageHeight, TextBox box) {
  if (image == nullptr || rowLength <= 0 || imageHeight <= 0) return;
  const int w = box.x1 - box.x0;
  const int h = box.y1 - box.y0;
  if (w < 2 || h < 2 || h > imageHeight || w > rowLength) return;
  if (box.x0 < 0 || box.y0 < 0 || box.x1 > rowLength || box.y1 > imageHeight) return;
  CleanBoxCorners(box, image, rowLength);
  CleanBoxBorders(box, image, rowLength);
  const SpeckArea a = AreaOf(box, image, rowLength);
  for (int y = a.y1 - 2; y >= a.y0 + 1; --y) {
    for (int x = a.x1 - 2; x >= a.x0 + 1; --x) {
      // Note 3: an interior pixel's four neighbours are all in the box.
      const uint8_t* p = a.At(x, y);
      const uint8_t c = *p;
      if ((p[1] == c) + (p[-1] == c) + (p[-rowLength] == c) + (p[rowLength] == c) >= 2) continue;
      ApplySpeckRule(a, x, y);
    }
  }
}

}  // namespace engine
