// skew.cpp: skew estimation of the reduced page and its small-angle rotation.
//
//   Skew
//     EstimateSkewAngle    angle of the most peaked projection profile
//
//   Rotation
//     RotatedPageSize      size of the turned page (width a multiple of 4)
//     RotateImage          binary forward map of the ink, outline marked 128
//
// Angles are half degrees and go through FixedSin and FixedCos; no
// floating-point work is done here.

#include "engine/image/skew.h"

#include <climits>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/work_buffer.h"
#include "engine/image/grey_image.h"

namespace engine {

namespace {

// Ink pixels that project: (x, y) with 1 <= x <= cols - 1, 1 <= y <= rows - 1.
struct InkPixel {
  int32_t x;
  int32_t y;
};

// Spread of the profile of angle k: (sum of squares) / n - mean^2 over the bins
// from the first to the last non-empty one. False when the profile is empty.
bool ProfileSpread(const std::vector<InkPixel>& ink, int cols, int rows, int k, int radius,
                   std::vector<int32_t>* bins, std::vector<int64_t>* xTerm, std::vector<int64_t>* yTerm,
                   int64_t* spread) {
  const int64_t c = FixedCos(k);
  const int64_t s = FixedSin(k);
  // Running multiples: no multiplication per pixel.
  int64_t acc = 0;
  for (int x = 0; x < cols; ++x, acc += c) (*xTerm)[x] = acc;
  acc = 0;
  for (int y = 0; y < rows; ++y, acc += s) (*yTerm)[y] = acc;

  std::fill(bins->begin(), bins->end(), 0);
  int32_t* hist = bins->data() + radius;  // bins -R .. R
  for (const InkPixel& p : ink) {
    const int64_t bin = ((*xTerm)[p.x] + (*yTerm)[p.y]) >> 16;
    if (bin < -radius || bin > radius) continue;
    ++hist[bin];
  }
  int first = -radius;
  while (first <= radius && hist[first] == 0) ++first;
  if (first > radius) return false;
  int last = radius;
  while (hist[last] == 0) --last;
  const int64_t n = last - first + 1;
  int64_t sum = 0;
  int64_t sumSq = 0;
  for (int b = first; b <= last; ++b) {
    sum += hist[b];
    sumSq += static_cast<int64_t>(hist[b]) * hist[b];
  }
  const int64_t mean = sum / n;
  *spread = sumSq / n - mean * mean;
  return true;
}

}  // namespace

/*
 * EstimateSkewAngle
 *   image: binary image, 0 ink (the cleaned edge map of the reduced page)
 *   cols, rows: its size
 * Return: skew in half degrees; 180 when no ink projects into the profile (or
 *   there is no image to measure); -180 when no angle has a positive spread.
 * Notes:
 *   1. Candidates are 150 .. 210 (+-15 degrees around the level 180) for a
 *      landscape image, 170 .. 190 otherwise. The profile of angle k counts the
 *      ink pixels (x, y), 1 <= x, y, in bin (x cos k + y sin k) >> 16 within
 *      -R .. R, R = IntSqrt(2 cols rows).
 *   2. Level text lines give a profile of tall narrow peaks; its spread (the
 *      variance of the bin counts) is largest at the angle that follows them.
 *   3. A coarse pass over the even angles is followed by a fine pass over the
 *      odd ones within 9 of the best; a strictly larger spread replaces.
 *   4. A best angle more than 3 degrees off level that is not 9/8 better than
 *      level is noise (pictures, frames): the result is then 0.
 */
int EstimateSkewAngle(const uint8_t* image, int cols, int rows) {
  if (image == nullptr) return 180;
  if (cols <= 0 || rows <= 0 || static_cast<int64_t>(cols) * rows > INT_MAX / 2) return 180;
  const bool landscape = rows < cols;
  const int lowest = landscape ? 150 : 170;
  const int highest = landscape ? 210 : 190;
  const int radius = IntSqrt(static_cast<uint32_t>(2 * cols * rows));

  std::vector<int32_t> bins(2 * static_cast<size_t>(radius) + 1);
  std::vector<int64_t> xTerm(cols);
  std::vector<int64_t> yTerm(rows);
  // The ink is listed once; every angle then projects only the ink.
  std::vector<InkPixel> ink;
  for (int y = 1; y <= rows - 1; ++y) {
    const uint8_t* row = image + static_cast<size_t>(y) * cols;
    for (int x = 1; x <= cols - 1; ++x)
      if (row[x] == 0) ink.push_back({x, y});
  }

  int64_t best = 0;
  int bestAngle = 0;
  int64_t level = 0;
  auto consider = [&](int k) {
    int64_t spread = 0;
    if (!ProfileSpread(ink, cols, rows, k, radius, &bins, &xTerm, &yTerm, &spread)) return false;
    if (k == 180) level = spread;
    if (spread > best) {
      best = spread;
      bestAngle = k;
    }
    return true;
  };
  for (int k = lowest; k <= highest; k += 2)
    if (!consider(k)) return 180;
  const int f = bestAngle;
  const int from = f - 9 > lowest + 1 ? f - 9 : lowest + 1;
  const int to = f + 9 < highest ? f + 9 : highest;
  for (int k = from; k <= to; k += 2)
    if (!consider(k)) return 180;

  const int off = bestAngle - 180 < 0 ? 180 - bestAngle : bestAngle - 180;
  if (best < level * 9 / 8 && off > 6) return 0;
  return bestAngle - 180;
}

namespace {

// Bounds of the page corners mapped about the centre; false for a bad angle or
// a page too small to hold the inset outline.
struct RotationFrame {
  int64_t c, s;       // FixedCos, FixedSin of the angle
  int w, h;           // reduced page
  int64_t minX, minY; // smallest mapped corner coordinates
  int cols, rows;     // rotated size, width a multiple of 4
};

bool MakeRotationFrame(int angle, const PageGeometry& g, RotationFrame* f) {
  if (angle < -6 || angle > 6) return false;
  f->w = g.reducedCols;
  f->h = g.reducedRows;
  if (f->w < 5 || f->h < 5 || static_cast<int64_t>(f->w) * f->h > INT_MAX / 4) return false;
  f->c = FixedCos(angle);
  f->s = FixedSin(angle);
  const int xs[4] = {0, 0, f->w - 1, f->w - 1};
  const int ys[4] = {0, f->h - 1, 0, f->h - 1};
  int64_t maxX = INT64_MIN, maxY = INT64_MIN;
  f->minX = INT64_MAX;
  f->minY = INT64_MAX;
  for (int i = 0; i < 4; ++i) {
    const int64_t X = 2 * static_cast<int64_t>(xs[i]) - (f->w - 1);
    const int64_t Y = 2 * static_cast<int64_t>(ys[i]) - (f->h - 1);
    const int64_t xr = (X * f->c + Y * f->s) >> 17;
    const int64_t yr = (-X * f->s + Y * f->c) >> 17;
    if (xr < f->minX) f->minX = xr;
    if (xr > maxX) maxX = xr;
    if (yr < f->minY) f->minY = yr;
    if (yr > maxY) maxY = yr;
  }
  f->cols = AlignUp4(static_cast<int>(maxX - f->minX + 1));
  f->rows = static_cast<int>(maxY - f->minY + 1);
  return true;
}

}  // namespace

/*
 * RotatedPageSize
 *   angle: half degrees, -6 .. 6
 *   geometry: reads reducedCols, reducedRows
 *   cols, rows: receive the rotated size
 * Return: 1; -5 missing argument; -1 angle out of range or page below 5 x 5.
 * Notes:
 *   1. The corners are mapped about the page centre in doubled coordinates
 *      (X = 2x - (W - 1)) so the centre of an even-sized page stays exact; the
 *      width is rounded up to a multiple of 4 to keep rows 4-byte aligned.
 */
int RotatedPageSize(int angle, const PageGeometry* geometry, int* cols, int* rows) {
  if (geometry == nullptr || cols == nullptr || rows == nullptr) return -5;
  RotationFrame f;
  if (!MakeRotationFrame(angle, *geometry, &f)) return -1;
  *cols = f.cols;
  *rows = f.rows;
  return 1;
}

/*
 * RotateImage
 *   angle: half degrees, -6 .. 6 (the driver passes 1 .. 6 in size)
 *   source: the binary reduced page (geometry's reducedCols x reducedRows)
 *   destination: receives the rotated page
 *   geometry: reads factor and the reduced size; writes rotatedCols,
 *             rotatedRows, fullCols and fullRows
 * Return: 1; -5 missing buffer; -1 angle out of range or page below 5 x 5.
 * Notes:
 *   1. The destination starts white; the outline of the page inset by two
 *      pixels is drawn with 128 and every row is filled with 128 from both ends
 *      up to the outline, so layout can tell the area outside the turned page.
 *   2. Only ink is carried over, by a forward map of every source ink pixel to
 *      ((X c + Y s + (cols' - 1) 65536) >> 17, (Y c - X s + (rows' - 1) 65536) >> 17).
 *      A forward map of a binary page needs no interpolation; the small gaps it
 *      may leave inside strokes do not matter to layout.
 *   3. Ink on the source's outermost rows or columns can map one step beyond
 *      the rotated frame at some angles; such positions are skipped instead of
 *      being written outside the destination.
 */
int RotateImage(int angle, const uint8_t* source, uint8_t* destination, PageGeometry* geometry) {
  if (source == nullptr || destination == nullptr || geometry == nullptr) return -5;
  RotationFrame f;
  if (!MakeRotationFrame(angle, *geometry, &f)) return -1;
  const int rc = f.cols;
  const int rr = f.rows;
  geometry->rotatedCols = rc;
  geometry->rotatedRows = rr;
  geometry->fullCols = rc * geometry->factor;
  geometry->fullRows = rr * geometry->factor;

  std::memset(destination, 255, static_cast<size_t>(rc) * rr);

  // Outline of the page inset by two pixels.
  const int ix[4] = {2, 2, f.w - 3, f.w - 3};
  const int iy[4] = {2, f.h - 3, 2, f.h - 3};
  int px[4];
  int py[4];
  for (int i = 0; i < 4; ++i) {
    const int64_t X = 2 * static_cast<int64_t>(ix[i]) - (f.w - 1);
    const int64_t Y = 2 * static_cast<int64_t>(iy[i]) - (f.h - 1);
    int64_t xr = ((X * f.c + Y * f.s + 2) >> 17) - f.minX;
    int64_t yr = ((-X * f.s + Y * f.c + 2) >> 17) - f.minY;
    // The inset corners lie inside the frame; the clamp only guards the plotter.
    px[i] = static_cast<int>(xr < 0 ? 0 : (xr >= rc ? rc - 1 : xr));
    py[i] = static_cast<int>(yr < 0 ? 0 : (yr >= rr ? rr - 1 : yr));
  }
  DrawLine(128, destination, rc, px[0], py[0], px[1], py[1]);
  DrawLine(128, destination, rc, px[0], py[0], px[2], py[2]);
  DrawLine(128, destination, rc, px[3], py[3], px[1], py[1]);
  DrawLine(128, destination, rc, px[3], py[3], px[2], py[2]);

  // Everything outside the outline becomes 128.
  for (int y = 0; y < rr; ++y) {
    uint8_t* row = destination + static_cast<size_t>(y) * rc;
    int left = 0;
    while (left < rc && row[left] == 255) row[left++] = 128;
    int right = rc - 1;
    while (right > left && row[right] == 255) row[right--] = 128;
  }

  // Forward map of the ink.
  const int64_t offX = static_cast<int64_t>(rc - 1) * 65536;
  const int64_t offY = static_cast<int64_t>(rr - 1) * 65536;
  for (int y = 0; y < f.h; ++y) {
    const uint8_t* row = source + static_cast<size_t>(y) * f.w;
    const int64_t Y = 2 * static_cast<int64_t>(y) - (f.h - 1);
    for (int x = 0; x < f.w; ++x) {
      if (row[x] == 255) continue;
      const int64_t X = 2 * static_cast<int64_t>(x) - (f.w - 1);
      const int64_t dx = (X * f.c + Y * f.s + offX) >> 17;
      const int64_t dy = (Y * f.c - X * f.s + offY) >> 17;
      if (dx < 0 || dx >= rc || dy < 0 || dy >= rr) continue;
      destination[dy * rc + dx] = 0;
    }
  }
  return 1;
}

}  // namespace engine
