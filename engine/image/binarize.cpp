// binarize.cpp: page reduction and the filters before the gradient binarisation.
//
//   Page reduction
//     MinPoolDownscale     whole-factor reduction keeping the darkest pixel
//     WhitenBorder         white frame around the reduced page
//
//   Gaussian smoothing
//     GaussianKernelSize, GaussianKernel, IntGaussianKernel
//     SeparableBlur        direct row-then-column filter, reflected borders
//     MinPoolHalf          2x reduction by block minimum (pyramid level)
//     UpsampleHalf         2x enlargement by 2 x 2 means
//     GaussianBlur         chooses the direct filter or the half-size level
//
//   Illumination
//     LogTable             1024 ln(i + 1)
//     RetinexHighPass      log-domain high-pass
//     EnhanceRetinex       high-pass stretched and mixed with a light blur
//
// The driver runs MinPoolDownscale, on a straightened card EnhanceRetinex and
// GaussianBlur, then the gradient binarisation, WhitenBorder and the edge-map
// clean-up. Everything is integer arithmetic apart from the kernel weights.

#include "engine/image/binarize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/grey_image.h"

namespace engine {

const int32_t LogTable[256] = {
    0, 709, 1124, 1419, 1648, 1834, 1992, 2129, 2249, 2357, 2455, 2544,
    2626, 2702, 2773, 2839, 2901, 2959, 3015, 3067, 3117, 3165, 3210, 3254,
    3296, 3336, 3374, 3412, 3448, 3482, 3516, 3548, 3580, 3610, 3640, 3669,
    3697, 3724, 3751, 3777, 3802, 3827, 3851, 3875, 3898, 3920, 3942, 3964,
    3985, 4005, 4026, 4046, 4065, 4084, 4103, 4121, 4140, 4157, 4175, 4192,
    4209, 4226, 4242, 4258, 4274, 4290, 4305, 4320, 4335, 4350, 4364, 4379,
    4393, 4407, 4421, 4434, 4448, 4461, 4474, 4487, 4499, 4512, 4524, 4537,
    4549, 4561, 4573, 4584, 4596, 4607, 4619, 4630, 4641, 4652, 4663, 4673,
    4684, 4695, 4705, 4715, 4725, 4735, 4745, 4755, 4765, 4775, 4784, 4794,
    4803, 4813, 4822, 4831, 4840, 4849, 4858, 4867, 4876, 4885, 4893, 4902,
    4910, 4919, 4927, 4935, 4944, 4952, 4960, 4968, 4976, 4984, 4992, 4999,
    5007, 5015, 5023, 5030, 5038, 5045, 5052, 5060, 5067, 5074, 5081, 5089,
    5096, 5103, 5110, 5117, 5124, 5130, 5137, 5144, 5151, 5157, 5164, 5171,
    5177, 5184, 5190, 5196, 5203, 5209, 5216, 5222, 5228, 5234, 5240, 5246,
    5253, 5259, 5265, 5271, 5276, 5282, 5288, 5294, 5300, 5306, 5311, 5317,
    5323, 5328, 5334, 5340, 5345, 5351, 5356, 5362, 5367, 5372, 5378, 5383,
    5388, 5394, 5399, 5404, 5410, 5415, 5420, 5425, 5430, 5435, 5440, 5445,
    5450, 5455, 5460, 5465, 5470, 5475, 5480, 5485, 5489, 5494, 5499, 5504,
    5509, 5513, 5518, 5523, 5527, 5532, 5536, 5541, 5546, 5550, 5555, 5559,
    5564, 5568, 5573, 5577, 5581, 5586, 5590, 5594, 5599, 5603, 5607, 5612,
    5616, 5620, 5624, 5629, 5633, 5637, 5641, 5645, 5649, 5653, 5658, 5662,
    5666, 5670, 5674, 5678,
};

namespace {

bool ValidSize(int rows, int cols) {
  return rows > 0 && cols > 0 && static_cast<int64_t>(rows) * cols <= INT_MAX;
}

// A size the pyramid steps take: valid, at least 2 x 2, and small enough for
// their 10-bit fixed-point steps.
bool HalvableSize(int rows, int cols) {
  return ValidSize(rows, cols) && rows >= 2 && cols >= 2 && rows <= INT_MAX / 1024 && cols <= INT_MAX / 1024;
}

// Index g reflected into 0 .. len - 1 without repeating the edge pixel:
// -g below 0, 2 (len - 1) - g beyond the end. When the kernel is wider than the
// image a single reflection can still land outside; reflecting again (the
// mirror repeats with period 2 (len - 1)) keeps every read inside.
int Reflect(int g, int len) {
  if (g >= 0 && g < len) return g;
  if (len == 1) return 0;
  const int period = 2 * (len - 1);
  g %= period;
  if (g < 0) g += period;
  return g < len ? g : period - g;
}

uint8_t ClampByte(int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

}  // namespace

/*
 * MinPoolDownscale
 *   geometry: reads sourceCols, sourceRows; writes factor, reducedCols, reducedRows
 *   page: the full-resolution page
 *   dst: receives the reduced page
 * Return: 1; -5 missing buffer; -1 bad page size.
 * Notes:
 *   1. The factor is the one of 4 .. 7 whose quotient of the longer side is
 *      nearest 320 (a later factor only when strictly nearer): 1600 x 960 gives
 *      5 and 320 x 192.
 *   2. Keeping the darkest pixel preserves thin dark strokes that an average
 *      would wash out at this scale.
 */
int MinPoolDownscale(PageGeometry* geometry, const uint8_t* page, uint8_t* dst) {
  if (geometry == nullptr || page == nullptr || dst == nullptr) return -5;
  const int cols = geometry->sourceCols;
  const int rows = geometry->sourceRows;
  if (!ValidSize(rows, cols)) return -1;
  const int longSide = rows < cols ? cols : rows;
  int factor = 4;
  int best = longSide / 4 - 320 < 0 ? 320 - longSide / 4 : longSide / 4 - 320;
  for (int f = 5; f <= 7; ++f) {
    const int d = longSide / f - 320 < 0 ? 320 - longSide / f : longSide / f - 320;
    if (d < best) {
      best = d;
      factor = f;
    }
  }
  const int rc = cols / factor;
  const int rr = rows / factor;
  for (int i = 0; i < rr; ++i) {
    for (int j = 0; j < rc; ++j) {
      uint8_t m = 255;
      for (int dy = 0; dy < factor; ++dy) {
        const uint8_t* p = page + static_cast<size_t>(i * factor + dy) * cols + j * factor;
        for (int dx = 0; dx < factor; ++dx)
          if (p[dx] < m) m = p[dx];
      }
      dst[static_cast<size_t>(i) * rc + j] = m;
    }
  }
  geometry->factor = factor;
  geometry->reducedCols = rc;
  geometry->reducedRows = rr;
  return 1;
}

/*
 * WhitenBorder
 *   image: the reduced page (geometry's reducedCols x reducedRows)
 *   w: frame width
 * Return: 1; -5 missing buffer.
 * Notes:
 *   1. The gradient binarisation leaves the outermost pixels without edges; the
 *      frame also removes the card border that the reduction keeps.
 *   2. Nothing happens when the frame would cover the image (2w >= cols or
 *      2w >= rows) or w is not positive.
 */
int WhitenBorder(uint8_t* image, int w, const PageGeometry* geometry) {
  if (image == nullptr || geometry == nullptr) return -5;
  const int cols = geometry->reducedCols;
  const int rows = geometry->reducedRows;
  if (w <= 0 || !ValidSize(rows, cols)) return 1;
  if (2 * static_cast<int64_t>(w) >= cols || 2 * static_cast<int64_t>(w) >= rows) return 1;
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = image + static_cast<size_t>(y) * cols;
    if (y < w || y >= rows - w) {
      std::memset(row, 255, cols);
    } else {
      std::memset(row, 255, w);
      std::memset(row + cols - w, 255, w);
    }
  }
  return 1;
}

int GaussianKernelSize(double sigma) {
  if (!(sigma > 0)) return 0;
  const double s = sigma < 200.0 ? sigma : 200.0;
  const int n = static_cast<int>(std::floor(6.0 * s));
  return n | 1;
}

int GaussianKernel(double sigma, double* weights) {
  const int size = GaussianKernelSize(sigma);
  if (weights == nullptr || size < 1) return size;
  const double s = sigma < 200.0 ? sigma : 200.0;
  const int half = size / 2;
  double sum = 0.0;
  for (int d = -half; d <= half; ++d) {
    weights[d + half] = std::exp(-static_cast<double>(d) * d / (2.0 * s * s));
    sum += weights[d + half];
  }
  for (int i = 0; i < size; ++i) weights[i] /= sum;
  return size;
}

int IntGaussianKernel(double sigma, int* weights) {
  const int size = GaussianKernelSize(sigma);
  if (weights == nullptr || size < 1) return size;
  std::vector<double> w(size);
  GaussianKernel(sigma, w.data());
  for (int i = 0; i < size; ++i) weights[i] = static_cast<int>(1024.0 * w[i] + 0.5);
  return size;
}

/*
 * SeparableBlur
 *   image: rows x cols, filtered in place
 *   kernel, size: fixed-point weights (sum about 1024), odd size
 * Return: 1; -5 missing buffer; -1 bad size.
 * Notes:
 *   1. Rows first into a temporary image, then columns back into the image:
 *      out(x) = (sum over t of k[t] I(R(x + c - t))) >> 10, c = size / 2.
 *   2. R reflects without repeating the edge pixel. On an image no larger than
 *      half the kernel one reflection is not enough; the reflection repeats
 *      until the index is inside, so no read leaves the image.
 *   3. The rounded weights may sum to a little more than 1024; results are
 *      clamped to 255 instead of wrapping to dark values.
 */
namespace {

// Reflected indices for every g from -c to len - 1 + c, at index[g + c].
void FillReflectedIndex(int* index, int c, int len) {
  for (int g = -c; g < len + c; ++g) index[g + c] = Reflect(g, len);
}

// Output pixel x of a row whose taps reach past an end of it, tap by tap.
template <typename Acc>
uint8_t ReflectedPixel(const uint8_t* in, const int* index, const int* kernel, int size, int x) {
  const int c = size / 2;
  Acc sum = 0;
  for (int t = 0; t < size; ++t) sum += static_cast<Acc>(kernel[t]) * in[index[x + c - t + c]];
  return ClampByte(sum >> 10);
}

// The row pass's reflection table (c taps either side of a pixel) and the
// columns lo .. hi - 1 whose taps all fall inside the row: x - c >= 0 and
// x + c <= cols - 1.
struct RowInterior {
  int lo, hi;
};
RowInterior PrepareRowPass(int* index, int c, int cols) {
  FillReflectedIndex(index, c, cols);
  const int lo = std::min(c, cols);
  return {lo, std::max(lo, cols - c)};
}

// The pixels of a row outside its interior, tap by tap through the table.
template <typename Acc>
void ReflectedRowEnds(const uint8_t* in, uint8_t* out, const int* index, const int* kernel, int size, int cols,
                      RowInterior r) {
  for (int x = 0; x < r.lo; ++x) out[x] = ReflectedPixel<Acc>(in, index, kernel, size, x);
  for (int x = r.hi; x < cols; ++x) out[x] = ReflectedPixel<Acc>(in, index, kernel, size, x);
}

// The two passes of SeparableBlur with sums of type Acc (int32_t whenever the
// weights cannot overflow it, which vectorises twice as wide). Each pass sums
// over the taps in the outer loop and along the row in the inner one, so the
// compiler can vectorise it; only the c pixels at either end of a row read
// through the reflection table.
template <typename Acc>
void SeparablePasses(uint8_t* image, int rows, int cols, const int* kernel, int size, uint8_t* tmp, int* index,
                     Acc* acc) {
  const int c = size / 2;
  const RowInterior inside = PrepareRowPass(index, c, cols);
  const int lo = inside.lo, hi = inside.hi;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* in = image + static_cast<size_t>(y) * cols;
    uint8_t* out = tmp + static_cast<size_t>(y) * cols;
    std::fill(acc + lo, acc + hi, Acc{0});
    for (int t = 0; t < size; ++t) {
      const Acc k = kernel[t];
      const uint8_t* src = in + c - t;
      for (int x = lo; x < hi; ++x) acc[x] += k * src[x];
    }
    for (int x = lo; x < hi; ++x) out[x] = ClampByte(acc[x] >> 10);
    ReflectedRowEnds<Acc>(in, out, index, kernel, size, cols, inside);
  }
  FillReflectedIndex(index, c, rows);
  for (int y = 0; y < rows; ++y) {
    std::fill(acc, acc + cols, Acc{0});
    for (int t = 0; t < size; ++t) {
      const uint8_t* in = tmp + static_cast<size_t>(index[y + c - t + c]) * cols;
      const Acc k = kernel[t];
      for (int x = 0; x < cols; ++x) acc[x] += k * in[x];
    }
    uint8_t* out = image + static_cast<size_t>(y) * cols;
    for (int x = 0; x < cols; ++x) out[x] = ClampByte(acc[x] >> 10);
  }
}

// The passes for a symmetric kernel whose weights fit 16 bits (every Gaussian
// kernel): the two pixels under mirrored taps are added first (at most 510) and
// multiplied once, 16 by 16 into 32 bits, which vectorises without 32-bit
// multiplies and halves the taps. Integer sums are exact in any order, so the
// bytes are those of SeparablePasses.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Twice as wide where the processor has AVX2 (chosen once, at load time): the
// sums are whole numbers, so the bytes do not depend on the width.
__attribute__((target_clones("avx2", "default")))
#endif
void SymmetricPasses(uint8_t* image, int rows, int cols, const int* kernel, int size, uint8_t* tmp, int* index,
                     int32_t* acc) {
  const int c = size / 2;
  const int16_t centre = static_cast<int16_t>(kernel[c]);
  const RowInterior inside = PrepareRowPass(index, c, cols);
  const int lo = inside.lo, hi = inside.hi;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* in = image + static_cast<size_t>(y) * cols;
    uint8_t* out = tmp + static_cast<size_t>(y) * cols;
    for (int x = lo; x < hi; ++x) acc[x] = centre * static_cast<int16_t>(in[x]);
    int t = 0;
    for (; t + 1 < c; t += 2) {  // two pairs per sweep along the row
      const int16_t k0 = static_cast<int16_t>(kernel[t]);
      const int16_t k1 = static_cast<int16_t>(kernel[t + 1]);
      const int f0 = c - t;  // the pair reads x - f0 and x + f0
      const int f1 = f0 - 1;
      for (int x = lo; x < hi; ++x)
        acc[x] += k0 * static_cast<int16_t>(in[x - f0] + in[x + f0]) +
                  k1 * static_cast<int16_t>(in[x - f1] + in[x + f1]);
    }
    for (; t < c; ++t) {
      const int16_t k = static_cast<int16_t>(kernel[t]);
      const int far = c - t;
      for (int x = lo; x < hi; ++x) acc[x] += k * static_cast<int16_t>(in[x - far] + in[x + far]);
    }
    for (int x = lo; x < hi; ++x) out[x] = ClampByte(acc[x] >> 10);
    ReflectedRowEnds<int32_t>(in, out, index, kernel, size, cols, inside);
  }
  FillReflectedIndex(index, c, rows);
  // Row y + c - t pairs with row y - c + t, both through the reflection table.
  auto row = [&](int g) { return tmp + static_cast<size_t>(index[g + c]) * cols; };
  for (int y = 0; y < rows; ++y) {
    const uint8_t* mid = row(y);
    for (int x = 0; x < cols; ++x) acc[x] = centre * static_cast<int16_t>(mid[x]);
    int t = 0;
    for (; t + 1 < c; t += 2) {
      const uint8_t* a0 = row(y + c - t);
      const uint8_t* b0 = row(y - c + t);
      const uint8_t* a1 = row(y + c - t - 1);
      const uint8_t* b1 = row(y - c + t + 1);
      const int16_t k0 = static_cast<int16_t>(kernel[t]);
      const int16_t k1 = static_cast<int16_t>(kernel[t + 1]);
      for (int x = 0; x < cols; ++x)
        acc[x] += k0 * static_cast<int16_t>(a0[x] + b0[x]) + k1 * static_cast<int16_t>(a1[x] + b1[x]);
    }
    for (; t < c; ++t) {
      const uint8_t* a = row(y + c - t);
      const uint8_t* b = row(y - c + t);
      const int16_t k = static_cast<int16_t>(kernel[t]);
      for (int x = 0; x < cols; ++x) acc[x] += k * static_cast<int16_t>(a[x] + b[x]);
    }
    uint8_t* out = image + static_cast<size_t>(y) * cols;
    for (int x = 0; x < cols; ++x) out[x] = ClampByte(acc[x] >> 10);
  }
}

// Whether SymmetricPasses gives the bytes of SeparablePasses for this kernel.
bool SymmetricInSixteenBits(const int* kernel, int size) {
  for (int t = 0; t < size; ++t)
    if (kernel[t] != kernel[size - 1 - t] || kernel[t] < INT16_MIN || kernel[t] > INT16_MAX) return false;
  return true;
}

}  // namespace

int SeparableBlur(uint8_t* image, int rows, int cols, const int* kernel, int size) {
  if (image == nullptr || kernel == nullptr) return -5;
  if (!ValidSize(rows, cols) || size < 1 || (size & 1) == 0) return -1;
  // Written whole by the row pass before the column pass reads it: no zeroing.
  std::unique_ptr<uint8_t[]> tmp(new uint8_t[static_cast<size_t>(rows) * cols]);
  std::vector<int> index(static_cast<size_t>(cols > rows ? cols : rows) + size);
  int64_t reach = 0;  // the largest sum's magnitude
  for (int t = 0; t < size; ++t) reach += 255 * std::abs(static_cast<int64_t>(kernel[t]));
  if (reach <= INT32_MAX) {
    std::vector<int32_t> acc(cols);
    if (SymmetricInSixteenBits(kernel, size)) {
      SymmetricPasses(image, rows, cols, kernel, size, tmp.get(), index.data(), acc.data());
      return 1;
    }
    SeparablePasses<int32_t>(image, rows, cols, kernel, size, tmp.get(), index.data(), acc.data());
  } else {
    std::vector<int64_t> acc(cols);
    SeparablePasses<int64_t>(image, rows, cols, kernel, size, tmp.get(), index.data(), acc.data());
  }
  return 1;
}

/*
 * MinPoolHalf
 *   src: rows x cols; dst: receives rows / 2 x cols / 2
 * Return: 1; -5 missing buffer; -1 rows or cols below 2.
 * Notes:
 *   1. Row i takes source rows (i r) >> 10 .. that + (r >> 10) - 1 with
 *      r = rows * 1024 / (rows / 2), and columns likewise: a 2 x 2 block for even
 *      sizes, a slightly wider one spread evenly for odd sizes.
 */
int MinPoolHalf(const uint8_t* src, int rows, int cols, uint8_t* dst) {
  if (src == nullptr || dst == nullptr) return -5;
  if (!HalvableSize(rows, cols)) return -1;
  const int hr = rows / 2;
  const int hc = cols / 2;
  const int64_t r = static_cast<int64_t>(rows) * 1024 / hr;
  const int64_t c = static_cast<int64_t>(cols) * 1024 / hc;
  for (int i = 0; i < hr; ++i) {
    const int64_t r0 = (i * r) >> 10;
    const int64_t r1 = r0 + (r >> 10) - 1;
    for (int j = 0; j < hc; ++j) {
      const int64_t c0 = (j * c) >> 10;
      const int64_t c1 = c0 + (c >> 10) - 1;
      uint8_t m = 255;
      for (int64_t y = r0; y <= r1; ++y)
        for (int64_t x = c0; x <= c1; ++x)
          if (src[y * cols + x] < m) m = src[y * cols + x];
      dst[static_cast<size_t>(i) * hc + j] = m;
    }
  }
  return 1;
}

/*
 * UpsampleHalf
 *   half: rows / 2 x cols / 2; dst: receives rows x cols
 * Return: 1; -5 missing buffer; -1 rows or cols below 2.
 * Notes:
 *   1. Destination (i, j) is the truncating mean of the half image's pixels at
 *      rows a, a + 1 and columns b, b + 1 that lie inside it, with
 *      a = (i ((rows / 2) 1024 / rows)) >> 10 and b likewise.
 */
int UpsampleHalf(const uint8_t* half, int rows, int cols, uint8_t* dst) {
  if (half == nullptr || dst == nullptr) return -5;
  if (!HalvableSize(rows, cols)) return -1;
  const int hr = rows / 2;
  const int hc = cols / 2;
  const int64_t sr = static_cast<int64_t>(hr) * 1024 / rows;
  const int64_t sc = static_cast<int64_t>(hc) * 1024 / cols;
  for (int i = 0; i < rows; ++i) {
    const int64_t a = (i * sr) >> 10;
    for (int j = 0; j < cols; ++j) {
      const int64_t b = (j * sc) >> 10;
      int sum = 0;
      int n = 0;
      for (int64_t y = a; y <= a + 1; ++y) {
        if (y >= hr) continue;
        for (int64_t x = b; x <= b + 1; ++x) {
          if (x >= hc) continue;
          sum += half[y * hc + x];
          ++n;
        }
      }
      dst[static_cast<size_t>(i) * cols + j] = static_cast<uint8_t>(n ? sum / n : 255);
    }
  }
  return 1;
}

/*
 * GaussianBlur
 *   image: rows x cols, smoothed in place
 *   sigma: standard deviation in pixels (clamped to 200)
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. Kernel size floor(6 sigma) made odd: below 3 nothing happens (sigma 0.3),
 *      3 .. 39 taps filter directly (sigma 0.4 gives 3, 6.5 gives 39).
 *   2. From 40 taps (sigma 6.7 gives 41) the image is halved by block minimum,
 *      blurred there with sigma / 2 and enlarged again: a wide kernel is never
 *      applied directly. Images smaller than 2 x 2 are left as they are then.
 */
int GaussianBlur(uint8_t* image, int rows, int cols, double sigma) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  const int size = GaussianKernelSize(sigma);
  if (size < 3) return 1;
  const double s = sigma < 200.0 ? sigma : 200.0;
  if (size < 40) {
    int kernel[40];
    IntGaussianKernel(s, kernel);
    return SeparableBlur(image, rows, cols, kernel, size);
  }
  if (rows < 2 || cols < 2) return 1;
  std::vector<uint8_t> half(static_cast<size_t>(rows / 2) * (cols / 2));
  int rc = MinPoolHalf(image, rows, cols, half.data());
  if (rc != 1) return rc;
  rc = GaussianBlur(half.data(), rows / 2, cols / 2, s / 2);
  if (rc != 1) return rc;
  return UpsampleHalf(half.data(), rows, cols, image);
}

/*
 * RetinexHighPass
 *   image: rows x cols, replaced by the high-pass
 *   sigma: blur of the illumination estimate
 *   gain, offset: output = offset + (gain (LogTable[p] - LogTable[blurred p])) >> 10
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. The difference of logarithms is the ratio of a pixel to its surround:
 *      uneven lighting cancels, local contrast (ink on paper) stays.
 *   2. The shift is arithmetic; results are clamped to 0 .. 255.
 */
int RetinexHighPass(uint8_t* image, int rows, int cols, double sigma, int gain, int offset) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  const size_t total = static_cast<size_t>(rows) * cols;
  std::vector<int32_t> logs(total);
  for (size_t i = 0; i < total; ++i) logs[i] = LogTable[image[i]];
  const int rc = GaussianBlur(image, rows, cols, sigma);
  if (rc != 1) return rc;
  for (size_t i = 0; i < total; ++i) {
    const int64_t diff = static_cast<int64_t>(gain) * (logs[i] - LogTable[image[i]]);
    const int64_t v = offset + (diff >> 10);
    image[i] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
  return 1;
}

/*
 * EnhanceRetinex
 *   image: rows x cols, normalised in place
 *   sigma: blur of the illumination estimate (the driver uses 4)
 * Return: 1; -5 missing image; -1 bad size.
 * Notes:
 *   1. The high-pass (gain 100, offset 100) of a copy is stretched with the
 *      fractions 0.001 / 0.001, the image itself is blurred with sigma / 4, and
 *      every pixel becomes their mean.
 *   2. On a uniform image the high-pass is 100 everywhere and stretches to 0, so
 *      the result is half the smoothed image.
 */
int EnhanceRetinex(uint8_t* image, int rows, int cols, double sigma) {
  if (image == nullptr) return -5;
  if (!ValidSize(rows, cols)) return -1;
  const size_t total = static_cast<size_t>(rows) * cols;
  std::vector<uint8_t> copy(image, image + total);
  int rc = RetinexHighPass(copy.data(), rows, cols, sigma, 100, 100);
  if (rc != 1) return rc;
  rc = StretchContrast(copy.data(), rows, cols, 0.001, 0.001);
  if (rc != 1) return rc;
  rc = GaussianBlur(image, rows, cols, sigma / 4);
  if (rc != 1) return rc;
  for (size_t i = 0; i < total; ++i) image[i] = static_cast<uint8_t>((image[i] + copy[i]) >> 1);
  return 1;
}

}  // namespace engine
