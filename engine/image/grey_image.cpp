// grey_image.cpp: whole-image utilities of the image front end.
//
//   Turns and filters
//     RotateImage90        quarter turn to the left, in place
//     SortBytes            ascending byte sort (serves the median)
//     MedianFilter3x3      3 x 3 median away from the border
//     RemoveSpeckles       speck clean-up of a binary image
//
//   Grey levels
//     StretchContrast      histogram stretch between two cut fractions
//     StretchLevels        its two levels
//     StretchBetween       the stretch between two given levels
//     StretchMap           its level map
//     ConvertBgrToGray     colour to grey, in place
//     AdaptiveThreshold    binarisation against a local mean
//
//   Scale
//     Upsample2x           2x enlargement by repetition
//     Downsample2x         2x reduction by decimation
//
//   Arithmetic
//     CosineTable, FixedSin, FixedCos   16.16 trigonometry in half degrees
//     IntSqrt              integer square root
//     DrawLine             4-connected line plotter
//     InvertMatrix, MultiplyMatrix, FreeMatrix   small dense matrices
//
// Nothing here keeps state between calls. Temporary copies are allocated per
// call and released before returning.

#include "engine/image/grey_image.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace engine {

const int32_t CosineTable[181] = {
    65536, 65533, 65526, 65513, 65496, 65473, 65446, 65413, 65376, 65333,
    65286, 65234, 65176, 65114, 65047, 64975, 64898, 64816, 64729, 64637,
    64540, 64438, 64331, 64220, 64103, 63982, 63856, 63725, 63589, 63448,
    63302, 63152, 62997, 62837, 62672, 62502, 62328, 62149, 61965, 61776,
    61583, 61385, 61183, 60975, 60763, 60547, 60326, 60100, 59870, 59635,
    59395, 59151, 58903, 58650, 58393, 58131, 57864, 57594, 57319, 57039,
    56755, 56467, 56175, 55878, 55577, 55272, 54963, 54649, 54331, 54009,
    53683, 53353, 53019, 52681, 52339, 51993, 51643, 51289, 50931, 50569,
    50203, 49833, 49460, 49083, 48702, 48318, 47929, 47538, 47142, 46743,
    46340, 45934, 45525, 45112, 44695, 44275, 43852, 43425, 42995, 42562,
    42125, 41686, 41243, 40797, 40347, 39895, 39440, 38982, 38521, 38056,
    37589, 37119, 36647, 36171, 35693, 35212, 34728, 34242, 33753, 33262,
    32768, 32271, 31772, 31271, 30767, 30261, 29752, 29242, 28729, 28213,
    27696, 27177, 26655, 26132, 25606, 25079, 24550, 24019, 23486, 22951,
    22414, 21876, 21336, 20794, 20251, 19707, 19160, 18613, 18064, 17513,
    16961, 16408, 15854, 15299, 14742, 14184, 13625, 13065, 12504, 11942,
    11380, 10816, 10252, 9686, 9120, 8554, 7986, 7418, 6850, 6281,
    5711, 5141, 4571, 4000, 3429, 2858, 2287, 1715, 1143, 571,
    0,
};

namespace {

// True when rows x cols describes a non-empty image whose size fits an int.
bool ValidSize(int rows, int cols) {
  return rows > 0 && cols > 0 && static_cast<int64_t>(rows) * cols <= INT_MAX;
}

}  // namespace

/*
 * RotateImage90
 *   image: rows x cols grey image, turned in place
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. A quarter turn to the left: out(i, j) = in(j, cols - 1 - i); the result
 *      has cols rows of rows columns. The recognise call uses it for its second
 *      attempt on a page whose text runs vertically.
 */
int RotateImage90(uint8_t* image, int rows, int cols) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  std::vector<uint8_t> copy(image, image + static_cast<size_t>(rows) * cols);
  for (int i = 0; i < cols; ++i) {
    uint8_t* out = image + static_cast<size_t>(i) * rows;
    const int srcCol = cols - 1 - i;
    for (int j = 0; j < rows; ++j) out[j] = copy[static_cast<size_t>(j) * cols + srcCol];
  }
  return 1;
}

/*
 * SortBytes
 *   values: bytes sorted in place between first and last (both inclusive)
 * Notes:
 *   1. Quicksort with the middle element as pivot; it only ever sorts the nine
 *      values of a median window.
 */
void SortBytes(uint8_t* values, int first, int last) {
  if (values == nullptr) return;
  while (first < last) {
    const uint8_t pivot = values[first + (last - first) / 2];
    int i = first;
    int j = last;
    while (i <= j) {
      while (values[i] < pivot) ++i;
      while (values[j] > pivot) --j;
      if (i <= j) {
        std::swap(values[i], values[j]);
        ++i;
        --j;
      }
    }
    // Recurse into the smaller side, loop on the larger: bounded stack depth.
    if (j - first < last - i) {
      SortBytes(values, first, j);
      first = i;
    } else {
      SortBytes(values, i, last);
      last = j;
    }
  }
}

/*
 * MedianFilter3x3
 *   image: cols x rows grey image, filtered in place
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. Only rows 2 .. rows - 3 and columns 2 .. cols - 3 change; every median is
 *      of the pixels as they were before the pass, so the result does not
 *      depend on the scan order. Images of 4 or fewer rows or columns stay as
 *      they are.
 *   2. The median of nine is the median of three: the largest of the column
 *      minima, the median of the column medians and the smallest of the column
 *      maxima (each column's three pixels sorted). Only minima and maxima, so
 *      whole rows run at once.
 */
int MedianFilter3x3(uint8_t* image, int cols, int rows) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  if (rows <= 4 || cols <= 4) return 1;
  // Row y is written only after its own window has been read, so only the
  // row above it needs keeping as it was.
  std::vector<uint8_t> work(static_cast<size_t>(cols) * 4);
  uint8_t* lo = work.data();
  uint8_t* mid = lo + cols;
  uint8_t* hi = mid + cols;
  uint8_t* above = hi + cols;
  std::memcpy(above, image + cols, static_cast<size_t>(cols));
  auto med3 = [](uint8_t a, uint8_t b, uint8_t c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
  };
  for (int y = 2; y <= rows - 3; ++y) {
    uint8_t* out = image + static_cast<size_t>(y) * cols;
    const uint8_t* a = above;
    const uint8_t* b = out;
    const uint8_t* c = out + cols;
    for (int x = 1; x <= cols - 2; ++x) {
      const uint8_t low = std::min(a[x], b[x]), high = std::max(a[x], b[x]);
      lo[x] = std::min(low, c[x]);
      hi[x] = std::max(high, c[x]);
      mid[x] = std::max(low, std::min(high, c[x]));
    }
    std::memcpy(above, out, static_cast<size_t>(cols));
    for (int x = 2; x <= cols - 3; ++x) {
      const uint8_t l = std::max({lo[x - 1], lo[x], lo[x + 1]});
      const uint8_t h = std::min({hi[x - 1], hi[x], hi[x + 1]});
      out[x] = med3(l, med3(mid[x - 1], mid[x], mid[x + 1]), h);
    }
  }
  return 1;
}

/*
 * RemoveSpeckles
 *   image: cols x rows binary image, cleaned in place
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. z counts the 0 pixels of the 3 x 3 window in a copy taken before the pass
 *      (the pixel itself included). Paper (255) with z > 5 becomes ink; any other
 *      value with z <= 2 becomes paper, so a stray grey pixel is cleared too.
 *   2. The two outermost rows and columns are not touched.
 */
int RemoveSpeckles(uint8_t* image, int cols, int rows) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  if (rows <= 4 || cols <= 4) return 1;
  std::vector<uint8_t> copy(image, image + static_cast<size_t>(rows) * cols);
  for (int y = 2; y <= rows - 3; ++y) {
    for (int x = 2; x <= cols - 3; ++x) {
      int z = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) z += copy[static_cast<size_t>(y + dy) * cols + x + dx] == 0;
      uint8_t& p = image[static_cast<size_t>(y) * cols + x];
      if (p == 255) {
        if (z > 5) p = 0;
      } else if (z <= 2) {
        p = 255;
      }
    }
  }
  return 1;
}

/*
 * StretchLevels
 *   image: rows x cols grey image (read only)
 *   lowFraction, highFraction: shares of pixels to be mapped to 0 and to 255
 *   lo, hi: out, the levels of note 1
 * Return: 1; -5 missing image or level; -1 bad size.
 * Notes:
 *   1. lo is the smallest level whose cumulative count from 0 reaches
 *      rows * cols * lowFraction (0 if none); hi the largest level whose count
 *      from 255 down reaches rows * cols * highFraction (255 if none).
 */
int StretchLevels(const uint8_t* image, int rows, int cols, double lowFraction, double highFraction, int* lo,
                  int* hi) {
  if (image == nullptr || lo == nullptr || hi == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  const size_t total = static_cast<size_t>(rows) * cols;
  int64_t hist[256] = {};
  for (size_t i = 0; i < total; ++i) ++hist[image[i]];

  const double lowCount = static_cast<double>(rows) * cols * lowFraction;
  const double highCount = static_cast<double>(rows) * cols * highFraction;
  *lo = 0;
  int64_t sum = 0;
  for (int v = 0; v < 256; ++v) {
    sum += hist[v];
    if (static_cast<double>(sum) >= lowCount) {
      *lo = v;
      break;
    }
  }
  *hi = 255;
  sum = 0;
  for (int v = 255; v >= 0; --v) {
    sum += hist[v];
    if (static_cast<double>(sum) >= highCount) {
      *hi = v;
      break;
    }
  }
  return 1;
}

/*
 * StretchBetween
 *   image: rows x cols grey image, stretched in place
 *   lo, hi: the levels mapped to 0 and to 255
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. p <= lo gives 0, p >= hi gives 255, levels between map linearly with a
 *      truncating division; when lo >= hi the image becomes purely 0 and 255, and
 *      the linear branch (which would divide by hi - lo <= 0) is never reached.
 */
int StretchBetween(uint8_t* image, int rows, int cols, int lo, int hi) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  const size_t total = static_cast<size_t>(rows) * cols;
  uint8_t map[256];
  StretchMap(lo, hi, map);
  for (size_t i = 0; i < total; ++i) image[i] = map[image[i]];
  return 1;
}

/*
 * StretchMap
 *   lo, hi: the levels mapped to 0 and to 255
 *   map: out, 256 entries
 * Notes:
 *   1. The map of StretchBetween (its note 1).
 */
void StretchMap(int lo, int hi, uint8_t* map) {
  if (map == nullptr) return;
  for (int p = 0; p < 256; ++p) {
    if (p <= lo) map[p] = 0;
    else if (p >= hi) map[p] = 255;
    else map[p] = static_cast<uint8_t>((p - lo) * 255 / (hi - lo));
  }
}

/*
 * StretchContrast
 *   image: rows x cols grey image, stretched in place
 *   lowFraction, highFraction: shares of pixels mapped to 0 and to 255
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. StretchLevels, then StretchBetween.
 */
int StretchContrast(uint8_t* image, int rows, int cols, double lowFraction, double highFraction) {
  int lo = 0, hi = 255;
  const int rc = StretchLevels(image, rows, cols, lowFraction, highFraction, &lo, &hi);
  if (rc != 1) return rc;
  return StretchBetween(image, rows, cols, lo, hi);
}

/*
 * ConvertBgrToGray
 *   image: rows x cols colour image (3 bytes per pixel); its first rows x cols
 *          bytes receive the grey image
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. grey = (117 b0 + 601 b1 + 306 b2) >> 10: the luma weights of blue, green
 *      and red; white stays 255 since the weights sum to 1024.
 */
int ConvertBgrToGray(uint8_t* image, int rows, int cols) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols) || static_cast<int64_t>(rows) * cols > INT_MAX / 3) return -1;
  const size_t total = static_cast<size_t>(rows) * cols;
  std::vector<uint8_t> grey(total);
  for (size_t i = 0; i < total; ++i) {
    const uint8_t* p = image + 3 * i;
    grey[i] = static_cast<uint8_t>((117 * p[0] + 601 * p[1] + 306 * p[2]) >> 10);
  }
  std::memcpy(image, grey.data(), total);
  return 1;
}

/*
 * Upsample2x
 *   src: the rows/2 x cols/2 source
 *   rows, cols: size of dst
 *   dst: receives the enlarged image
 * Return: 1; -5 missing buffer; -1 bad size (also odd rows or cols).
 * Notes:
 *   1. dst(i, j) = src[((cols * (i >> 1)) >> 1) + (j >> 1)]: plain repetition,
 *      the source row stride taken as cols / 2.
 *   2. Only even sizes describe a rows / 2 x cols / 2 source: with an odd size
 *      the last row or column would read a source row or column that does not
 *      exist (and an odd cols gives no consistent row stride), so odd sizes are
 *      refused. Callers enlarge images they halved, always of even size.
 */
int Upsample2x(const uint8_t* src, int rows, int cols, uint8_t* dst) {
  if (src == nullptr || dst == nullptr) return -5;
  if (!ValidSize(rows, cols) || (rows & 1) != 0 || (cols & 1) != 0) return -1;
  for (int i = 0; i < rows; ++i) {
    const uint8_t* s = src + ((static_cast<size_t>(cols) * (i >> 1)) >> 1);
    uint8_t* d = dst + static_cast<size_t>(i) * cols;
    for (int j = 0; j < cols; ++j) d[j] = s[j >> 1];
  }
  return 1;
}

/*
 * Downsample2x
 *   src: the 2 rows x 2 cols source
 *   rows, cols: size of dst
 *   dst: receives every second pixel of every second source row
 * Return: 1; -5 missing buffer; -1 bad size.
 */
int Downsample2x(const uint8_t* src, int rows, int cols, uint8_t* dst) {
  if (src == nullptr || dst == nullptr) return -5;
  if (!ValidSize(rows, cols) || static_cast<int64_t>(rows) * cols > INT_MAX / 4) return -1;
  for (int i = 0; i < rows; ++i) {
    const uint8_t* s = src + static_cast<size_t>(2 * i) * (2 * static_cast<size_t>(cols));
    uint8_t* d = dst + static_cast<size_t>(i) * cols;
    for (int j = 0; j < cols; ++j) d[j] = s[2 * j];
  }
  return 1;
}

/*
 * AdaptiveThreshold
 *   image: rows x cols grey image, binarised in place
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. The summed-area table is built first, so every decision reads the values
 *      from before the call.
 *   2. The box of pixel (x, y) runs from rows max(0, y - 50) + 1 .. min(rows - 1,
 *      y + 50) and the same for columns; its mean is (B / height) / width with
 *      two truncating divisions, 0 for an empty box.
 *   3. The table is kept as unsigned 32-bit values: a box sum is a difference of
 *      four entries, which modular arithmetic gives exactly even where an entry
 *      itself would not fit a signed 32-bit int.
 *   4. A pixel becomes 255 when value >= mean - 5, else 0.
 */
int AdaptiveThreshold(uint8_t* image, int rows, int cols) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  std::vector<uint32_t> table(static_cast<size_t>(rows) * cols);
  for (int y = 0; y < rows; ++y) {
    uint32_t rowSum = 0;
    for (int x = 0; x < cols; ++x) {
      const size_t k = static_cast<size_t>(y) * cols + x;
      rowSum += image[k];
      table[k] = rowSum + (y > 0 ? table[k - cols] : 0u);
    }
  }
  auto at = [&](int y, int x) { return table[static_cast<size_t>(y) * cols + x]; };
  for (int y = 0; y < rows; ++y) {
    const int y0 = y - 50 > 0 ? y - 50 : 0;
    const int y1 = y + 50 < rows - 1 ? y + 50 : rows - 1;
    for (int x = 0; x < cols; ++x) {
      const int x0 = x - 50 > 0 ? x - 50 : 0;
      const int x1 = x + 50 < cols - 1 ? x + 50 : cols - 1;
      const uint32_t box = at(y1, x1) + at(y0, x0) - at(y1, x0) - at(y0, x1);
      int64_t mean = 0;
      if (y1 != y0 && x1 != x0) mean = (static_cast<int64_t>(box) / (y1 - y0)) / (x1 - x0);
      uint8_t& p = image[static_cast<size_t>(y) * cols + x];
      p = p >= mean - 5 ? 255 : 0;
    }
  }
  return 1;
}

/*
 * IntSqrt
 *   value: unsigned 32-bit
 * Return: the root as the engine's callers expect it (may be the floor plus one).
 * Notes:
 *   1. The first estimate comes from the value's magnitude in powers of four;
 *      when it is already within one of its bracket the estimate is the result
 *      (8 gives 3), otherwise Newton steps run until two successive estimates
 *      differ by at most one.
 *   2. Intermediates are 64-bit so no step overflows; the result is kept modulo
 *      65536.
 */
uint16_t IntSqrt(uint32_t value) {
  const uint64_t a = value;
  if (a == 0) return 0;
  if (a <= 3) return 1;
  uint64_t k = 1;
  uint64_t x = a;
  while (x > 15) {
    x >>= 2;
    ++k;
  }
  const uint64_t m = 2 * k - 2;
  uint64_t e;
  uint64_t r;
  if (a < (uint64_t{1} << (m + 3)) + (uint64_t{1} << m)) {
    e = uint64_t{1} << k;
    r = (e + (a >> k)) >> 1;
  } else {
    e = uint64_t{1} << (k + 1);
    r = (e + (a >> (k + 1))) >> 1;
  }
  const uint64_t gap = e > r ? e - r : r - e;
  if (gap <= 1) return static_cast<uint16_t>(r & 0xFFFF);
  uint64_t next;
  uint64_t diff;
  do {
    next = (r + a / r) >> 1;
    diff = r > next ? r - next : next - r;
    r = next;
  } while (diff > 1);
  return static_cast<uint16_t>(next & 0xFFFF);
}

/*
 * FixedSin, FixedCos
 *   angle: half degrees
 * Return: sine or cosine scaled by 65536, from CosineTable; 0 beyond +-360.
 */
int32_t FixedCos(int angle) {
  const int64_t b = angle < 0 ? -static_cast<int64_t>(angle) : angle;
  if (b > 360) return 0;
  if (b <= 180) return CosineTable[b];
  return -CosineTable[360 - b];
}

int32_t FixedSin(int angle) {
  const int64_t b = angle < 0 ? -static_cast<int64_t>(angle) : angle;
  if (b > 360) return 0;
  const int64_t c = b <= 180 ? b : 360 - b;
  const int32_t v = CosineTable[180 - c];
  return angle < 0 ? -v : v;
}

/*
 * DrawLine
 *   value: byte to write
 *   image, cols: image and its row stride
 *   x0, y0, x1, y1: both ends, included
 * Notes:
 *   1. One step in x or in y at a time: the line is 4-connected and has exactly
 *      |dx| + |dy| + 1 pixels, so it closes an outline without diagonal leaks.
 */
void DrawLine(uint8_t value, uint8_t* image, int cols, int x0, int y0, int x1, int y1) {
  if (image == nullptr) return;
  const int dx = x1 - x0;
  const int dy = y1 - y0;
  const int ax = dx < 0 ? -dx : dx;
  const int ay = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;
  int err = 0;
  int x = x0;
  int y = y0;
  for (int i = 0; i <= ax + ay; ++i) {
    image[static_cast<ptrdiff_t>(y) * cols + x] = value;
    if (err < 0 || (err == 0 && ax >= ay)) {
      x += sx;
      err += ay;
    } else {
      y += sy;
      err -= ax;
    }
  }
}

/*
 * InvertMatrix
 *   matrix: n row pointers to n doubles, inverted in place
 *   n: 1 .. 10
 * Return: 1; 0 when a pivot p satisfied p + 1 == 1 (singular: elimination stops
 *   and the content is not an inverse); -5 missing matrix; -1 n out of range.
 * Notes:
 *   1. Gauss-Jordan with full pivoting: each step takes the entry of largest
 *      magnitude of the remaining submatrix (first found wins ties), moves it to
 *      the diagonal and records the row and column it came from.
 *   2. The interchanges are undone from the last step to the first: rows i and
 *      the recorded column, then columns i and the recorded row.
 */
int InvertMatrix(double** matrix, int n) {
  if (matrix == nullptr) return -5;
  if (n < 1 || n > 10) return -1;
  for (int i = 0; i < n; ++i)
    if (matrix[i] == nullptr) return -5;
  double** a = matrix;
  int pivotRow[10];
  int pivotCol[10];
  for (int j = 0; j < n; ++j) {
    double best = -1.0;
    int br = j;
    int bc = j;
    for (int r = j; r < n; ++r) {
      for (int c = j; c < n; ++c) {
        const double v = a[r][c] < 0 ? -a[r][c] : a[r][c];
        if (v > best) {
          best = v;
          br = r;
          bc = c;
        }
      }
    }
    const double p = a[br][bc];
    // No comparable entry (all not-a-number) or a vanishing pivot: singular.
    if (!(best >= 0.0) || p + 1.0 == 1.0) return 0;
    if (br != j)
      for (int c = 0; c < n; ++c) std::swap(a[br][c], a[j][c]);
    if (bc != j)
      for (int r = 0; r < n; ++r) std::swap(a[r][bc], a[r][j]);
    pivotRow[j] = br;
    pivotCol[j] = bc;

    a[j][j] = 1.0 / a[j][j];
    for (int b = 0; b < n; ++b)
      if (b != j) a[j][b] *= a[j][j];
    for (int m = 0; m < n; ++m) {
      if (m == j) continue;
      for (int b = 0; b < n; ++b)
        if (b != j) a[m][b] -= a[m][j] * a[j][b];
    }
    for (int b = 0; b < n; ++b)
      if (b != j) a[b][j] = -a[b][j] * a[j][j];
  }
  for (int i = n - 1; i >= 0; --i) {
    if (pivotCol[i] != i)
      for (int c = 0; c < n; ++c) std::swap(a[i][c], a[pivotCol[i]][c]);
    if (pivotRow[i] != i)
      for (int r = 0; r < n; ++r) std::swap(a[r][i], a[r][pivotRow[i]]);
  }
  return 1;
}

/*
 * MultiplyMatrix
 *   a: rowsA x colsA; b: colsA x colsB (row pointers)
 * Return: a new rowsA x colsB matrix, each entry accumulated over the columns of
 *   a in ascending order; nullptr for a missing operand or a non-positive size.
 *   Release it with FreeMatrix.
 */
double** MultiplyMatrix(double** a, int rowsA, int colsA, double** b, int colsB) {
  if (a == nullptr || b == nullptr || rowsA <= 0 || colsA <= 0 || colsB <= 0) return nullptr;
  double** out = new double*[rowsA];
  for (int i = 0; i < rowsA; ++i) {
    out[i] = new double[colsB];
    for (int j = 0; j < colsB; ++j) {
      double sum = 0.0;
      for (int k = 0; k < colsA; ++k) sum += a[i][k] * b[k][j];
      out[i][j] = sum;
    }
  }
  return out;
}

void FreeMatrix(double** matrix, int rows) {
  if (matrix == nullptr) return;
  for (int i = 0; i < rows; ++i) delete[] matrix[i];
  delete[] matrix;
}

}  // namespace engine
