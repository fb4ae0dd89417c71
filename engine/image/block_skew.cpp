// Residual skew of one text block.
//
//   EstimateBlockSkew         the block's own skew, -1.5 .. 1.5 degrees
//   CheckRotatedBlockCorners  whether the block may be turned, and its grown box
//
// The layout's block output asks these for every large block after the page
// itself has been deskewed; block extraction later turns the block by the sum.
#include "engine/image/block_skew.h"

#include <cstdint>

#include "engine/image/grey_image.h"

namespace engine {

namespace {

// Profiles of reduced-page blocks have at most 2R + 1 bins with R the block's
// diagonal; a reduced page is about 320 pixels on its long side.
constexpr int kMaxProfileRadius = 2048;

int PixelAt(const uint8_t* image, int cols, int rows, int x, int y) {
  if (x < 0 || y < 0 || x >= cols || y >= rows) return 255;
  return image[y * cols + x];
}

}  // namespace

/*
 * EstimateBlockSkew
 *   image:      binary page, cols x rows
 *   box:        the block's exclusive box
 *   cols, rows: page size
 * Returns the block skew in half degrees (-3 .. 3, 0 for none), 180 when a
 * large block has no ink; 0 for a missing image or an empty or oversized box.
 * Notes:
 *   1. Angles 177 .. 183 lie around 180 (a quarter turn), so FixedCos of them is
 *      the sine of the small correction: a block taller than wide is projected
 *      across its columns, any other across its rows.
 *   2. Large blocks (more than 41 long) hold several lines: the most peaked
 *      profile (largest spread) wins. A smaller block holds one line: the
 *      narrowest profile wins.
 *   3. The angle of 180 stays unless another angle is strictly better.
 */
int EstimateBlockSkew(const uint8_t* image, const TextBox& box, int cols, int rows) {
  if (image == nullptr || cols <= 0 || rows <= 0) return 0;
  const int x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  if (w <= 0 || h <= 0) return 0;
  const int64_t diagonal = static_cast<int64_t>(h) * h + static_cast<int64_t>(w) * w;
  if (diagonal > static_cast<int64_t>(kMaxProfileRadius) * kMaxProfileRadius) return 0;
  const int radius = IntSqrt(static_cast<uint32_t>(diagonal));
  if (radius > kMaxProfileRadius) return 0;
  const bool large = (w > 41 && h > w) || (h > 41 && w > h);
  const bool acrossColumns = w - 1 < h;

  static thread_local int32_t hist[2 * kMaxProfileRadius + 1];
  int64_t bestSpread = 0;
  int bestExtent = radius;
  int best = 180;
  int64_t atLevel = 0;
  const int ya = y0 + 1 < 0 ? 0 : y0 + 1;
  const int yb = y1 - 1 > rows - 1 ? rows - 1 : y1 - 1;
  const int xa = x0 + 1 < 0 ? 0 : x0 + 1;
  const int xb = x1 - 1 > cols - 1 ? cols - 1 : x1 - 1;
  for (int k = 177; k <= 183; ++k) {
    for (int i = 0; i <= 2 * radius; ++i) hist[i] = 0;
    const int64_t c = FixedCos(k);
    const int64_t s = FixedSin(k);
    for (int y = ya; y <= yb; ++y) {
      for (int x = xa; x <= xb; ++x) {
        if (image[y * cols + x] != 0) continue;
        const int64_t dx = x - x0;
        const int64_t dy = y - y0;
        const int64_t v = acrossColumns ? (dy * c - dx * s) >> 16 : (dx * c + dy * s) >> 16;
        if (v < -radius || v > radius) continue;
        ++hist[v + radius];
      }
    }
    int first = radius;
    int last = -radius;
    for (int b = -radius; b <= radius; ++b) {
      if (hist[b + radius] != 0) {
        first = b;
        break;
      }
    }
    for (int b = radius; b >= -radius; --b) {
      if (hist[b + radius] != 0) {
        last = b;
        break;
      }
    }
    int64_t value;
    if (large) {
      if (last < first) return 180;
      const int64_t n = last - first + 1;
      int64_t sum = 0, squares = 0;
      for (int b = first; b <= last; ++b) {
        const int64_t v = hist[b + radius];
        sum += v;
        squares += v * v;
      }
      const int64_t mean = sum / n;
      value = squares / n - mean * mean;
      if (value > bestSpread) {
        bestSpread = value;
        best = k;
      }
    } else {
      value = last - first;
      if (value < bestExtent) {
        bestExtent = static_cast<int>(value);
        best = k;
      }
    }
    if (k == 180) atLevel = value;
  }
  if (bestExtent < atLevel || atLevel < bestSpread) return best - 180;
  return 0;
}

/*
 * CheckRotatedBlockCorners
 *   image:      binary page after the page rotation, cols x rows
 *   box:        in: the block's box; out (on acceptance): the grown box
 *   cols, rows: page size
 *   angle:      the block's skew, half degrees
 * Returns 1 when the block may be turned, 0 otherwise or for a missing argument.
 * Notes:
 *   1. Each corner turned about the page centre must stay on the page and off
 *      the grey fill of the page rotation, and so must the grown box's corners.
 *   2. A border column (of a block taller than wide) or border row (otherwise)
 *      with ink in both of its halves lies across text: turning the block would
 *      cut into a neighbour, so it is refused.
 */
int CheckRotatedBlockCorners(const uint8_t* image, TextBox* box, int cols, int rows, int angle) {
  if (image == nullptr || box == nullptr || cols <= 0 || rows <= 0) return 0;
  const int64_t s = FixedSin(angle);
  const int64_t c = FixedCos(angle);
  const int x0 = box->x0, x1 = box->x1, y0 = box->y0, y1 = box->y1;
  const int px[4] = {x0, x0, x1 + 2, x1 + 2};
  const int py[4] = {y0, y1 + 2, y0, y1 + 2};
  int nx0 = x0, nx1 = x1, ny0 = y0, ny1 = y1;
  for (int i = 0; i < 4; ++i) {
    const int64_t X = 2 * px[i] - cols - 1;
    const int64_t Y = 2 * py[i] - rows - 1;
    const int xm = static_cast<int>((Y * s + X * c + 65536) >> 17) + (cols - 1) / 2;
    const int ym = static_cast<int>((Y * c - X * s + 65536) >> 17) + (rows - 1) / 2;
    if (xm < 1 || xm >= cols - 1 || ym < 1 || ym >= rows - 1) return 0;
    if (image[ym * cols + xm] == 128) return 0;
    if (xm < nx0) nx0 = xm;
    if (xm > nx1) nx1 = xm;
    if (ym < ny0) ny0 = ym;
    if (ym > ny1) ny1 = ym;
  }
  const int cx[4] = {nx0, nx1, nx0, nx1};
  const int cy[4] = {ny0, ny0, ny1, ny1};
  for (int i = 0; i < 4; ++i) {
    if (cx[i] < 0 || cy[i] < 0 || cx[i] >= cols || cy[i] >= rows) return 0;
    if (image[cy[i] * cols + cx[i]] == 128) return 0;
  }
  const int bw = x1 - x0;
  const int bh = y1 - y0;
  if (bw < bh) {
    const int ym = y0 + bh / 2;
    const int half = bh / 2;
    const int columns[2] = {x0 + 1, x1 - 1};
    for (int col : columns) {
      bool upper = false, lower = false;
      for (int y = y0 + 1; y <= ym; ++y) upper = upper || PixelAt(image, cols, rows, col, y) == 0;
      for (int y = y1 - half + 1; y <= y1 - 1; ++y) lower = lower || PixelAt(image, cols, rows, col, y) == 0;
      if (upper && lower) return 0;
    }
  } else {
    const int xm = x0 + bw / 2;
    const int half = bw / 2;
    const int rowsTested[2] = {y0 + 1, y1 - 1};
    for (int row : rowsTested) {
      bool left = false, right = false;
      for (int x = x0 + 1; x <= xm; ++x) left = left || PixelAt(image, cols, rows, x, row) == 0;
      for (int x = x1 - half + 1; x <= x1 - 1; ++x) right = right || PixelAt(image, cols, rows, x, row) == 0;
      if (left && right) return 0;
    }
  }
  box->x0 = static_cast<int16_t>(nx0);
  box->x1 = static_cast<int16_t>(nx1);
  box->y0 = static_cast<int16_t>(ny0);
  box->y1 = static_cast<int16_t>(ny1);
  return 1;
}

}  // namespace engine
