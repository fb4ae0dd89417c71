// Direct paths of the bitmap context.
//
//   SetBitmapDirectPaths, BitmapDirectPaths
//   DrawOpaqueAxisAligned, FillOpaqueAxisAligned
//
// Notes:
//  1. With an opaque source the general path's blend weight of what is under
//     it is exactly 0 (1 - 255 / 255), so a pixel's bytes are the rounded
//     source value alone, whatever the destination held.
//  2. With an axis-aligned transform (no b, c terms) a device column always
//     maps to the same unit x and a device row to the same unit y, so the
//     sample positions, windows and weights are worked out once per column
//     and once per row, with the general path's own expressions.
//  3. Area averages sum whole numbers: summing them as integers in any order
//     gives the general path's double sum exactly.
#include "platform/foundation/bitmap_direct.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>
#include <vector>

namespace platform {

namespace {

std::atomic<bool> g_direct{true};

// The general path's loop bounds and per-axis visibility.
struct Span {
  int lo = 0, hi = 0;        // device pixels [lo, hi) examined
  std::vector<double> unit;  // unit coordinate of each examined pixel
  std::vector<char> shown;   // whether it is painted along this axis
};

bool Bounds(const Rect& clip, const AffineTransform& unit, int width, int height, AffineTransform* toUnit, Span* xs,
            Span* ys) {
  if (unit.b != 0 || unit.c != 0) return false;
  const double det = unit.a * unit.d - unit.b * unit.c;
  if (det == 0 || !std::isfinite(det)) return false;
  const Rect box = RectIntersection(ApplyToRect(MakeRect(0, 0, 1, 1), unit), clip);
  if (!std::isfinite(box.origin.x) || !std::isfinite(box.origin.y) || !std::isfinite(box.size.width) ||
      !std::isfinite(box.size.height) || RectIsEmpty(box))
    return false;
  *toUnit = Invert(unit);
  // Non-finite geometry keeps the general path's own outcome.
  for (double v : {unit.a, unit.d, unit.tx, unit.ty, toUnit->a, toUnit->d, toUnit->tx, toUnit->ty}) {
    if (!std::isfinite(v)) return false;
  }
  xs->lo = std::max(0, static_cast<int>(std::floor(RectMinX(box))));
  xs->hi = std::min(width, static_cast<int>(std::ceil(RectMaxX(box))));
  ys->lo = std::max(0, static_cast<int>(std::floor(RectMinY(box))));
  ys->hi = std::min(height, static_cast<int>(std::ceil(RectMaxY(box))));
  if (xs->hi <= xs->lo || ys->hi <= ys->lo) return false;
  const double cx0 = RectMinX(clip), cx1 = RectMaxX(clip);
  const double cy0 = RectMinY(clip), cy1 = RectMaxY(clip);
  // toUnit's b and c are zero, so x' depends on x alone and y' on y alone.
  const double anyY = ys->lo + 0.5, anyX = xs->lo + 0.5;
  for (int dx = xs->lo; dx < xs->hi; ++dx) {
    const double px = dx + 0.5;
    const double u = ApplyToPoint({px, anyY}, *toUnit).x;
    xs->unit.push_back(u);
    xs->shown.push_back(!(px < cx0 || px >= cx1) && !(u < 0 || u >= 1));
  }
  for (int dy = ys->lo; dy < ys->hi; ++dy) {
    const double py = dy + 0.5;
    const double v = ApplyToPoint({anyX, py}, *toUnit).y;
    ys->unit.push_back(v);
    ys->shown.push_back(!(py < cy0 || py >= cy1) && !(v < 0 || v >= 1));
  }
  return true;
}

bool Opaque(const PixelBuffer& src) {
  if (src.format == PixelFormat::kGrey8 || src.format == PixelFormat::kRGB8) return true;
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* p = src.row(y) + 3;
    for (int x = 0; x < src.width; ++x, p += 4) {
      if (*p != 255) return false;
    }
  }
  return true;
}

// Red, green, blue of a source pixel.
inline void ReadRGB(const uint8_t* row, int x, PixelFormat format, int rgb[3]) {
  switch (format) {
    case PixelFormat::kGrey8:
      rgb[0] = rgb[1] = rgb[2] = row[x];
      return;
    case PixelFormat::kRGB8:
      rgb[0] = row[3 * x], rgb[1] = row[3 * x + 1], rgb[2] = row[3 * x + 2];
      return;
    case PixelFormat::kRGBA8:
      rgb[0] = row[4 * x], rgb[1] = row[4 * x + 1], rgb[2] = row[4 * x + 2];
      return;
    case PixelFormat::kBGRA8:
      rgb[0] = row[4 * x + 2], rgb[1] = row[4 * x + 1], rgb[2] = row[4 * x];
      return;
  }
  rgb[0] = rgb[1] = rgb[2] = 0;
}

inline uint8_t Round(double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); }

// Writes an opaque pixel of colour c (0..255 each) as the general blend does.
inline void WriteOpaque(uint8_t* p, PixelFormat format, const double c[3]) {
  switch (format) {
    case PixelFormat::kGrey8:
      p[0] = Round((299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000);
      return;
    case PixelFormat::kRGB8:
      p[0] = Round(c[0]), p[1] = Round(c[1]), p[2] = Round(c[2]);
      return;
    case PixelFormat::kRGBA8:
      p[0] = Round(c[0]), p[1] = Round(c[1]), p[2] = Round(c[2]), p[3] = 255;
      return;
    case PixelFormat::kBGRA8:
      p[0] = Round(c[2]), p[1] = Round(c[1]), p[2] = Round(c[0]), p[3] = 255;
      return;
  }
}

// Writes an opaque pixel of whole-number colour c with WriteOpaque's bytes,
// without doubles. For grey, v / 1000 rounded is (v + 500) / 1000: v = 299 r
// + 587 g + 114 b is exact in a double, and its correctly rounded quotient
// lies within rounding error of a half only when it is that half exactly.
inline void WriteOpaqueWhole(uint8_t* p, PixelFormat format, const int c[3]) {
  switch (format) {
    case PixelFormat::kGrey8:
      p[0] = static_cast<uint8_t>((299 * c[0] + 587 * c[1] + 114 * c[2] + 500) / 1000);
      return;
    case PixelFormat::kRGB8:
      p[0] = static_cast<uint8_t>(c[0]), p[1] = static_cast<uint8_t>(c[1]), p[2] = static_cast<uint8_t>(c[2]);
      return;
    case PixelFormat::kRGBA8:
      p[0] = static_cast<uint8_t>(c[0]), p[1] = static_cast<uint8_t>(c[1]), p[2] = static_cast<uint8_t>(c[2]);
      p[3] = 255;
      return;
    case PixelFormat::kBGRA8:
      p[0] = static_cast<uint8_t>(c[2]), p[1] = static_cast<uint8_t>(c[1]), p[2] = static_cast<uint8_t>(c[0]);
      p[3] = 255;
      return;
  }
}

// The source window [a, b] (reduce) or the two taps and weight (bilinear)
// of each shown pixel along one axis, from its sample position s.
struct Taps {
  std::vector<int> a, b;
  std::vector<double> f;
};

Taps AxisTaps(const Span& span, bool flip, int n, bool reduce, double half) {
  Taps t;
  const size_t count = span.unit.size();
  t.a.resize(count), t.b.resize(count), t.f.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (!span.shown[i]) continue;
    const double s = (flip ? (1 - span.unit[i]) : span.unit[i]) * n - 0.5;
    if (reduce) {
      int a = std::clamp(static_cast<int>(std::ceil(s - half)), 0, n - 1);
      int b = std::clamp(static_cast<int>(std::floor(s + half)), 0, n - 1);
      if (b < a) b = a;
      t.a[i] = a, t.b[i] = b;
    } else {
      const int is = static_cast<int>(std::floor(s));
      t.f[i] = s - is;
      t.a[i] = std::clamp(is, 0, n - 1), t.b[i] = std::clamp(is + 1, 0, n - 1);
    }
  }
  return t;
}

// The rows of a copy at the same size from RGB into grey (the engine's grey
// image of a photo of its size): n pixels of consecutive source columns, as
// DrawCentredColumnsRow's loops write them. Also compiled for AVX2, chosen at
// load time: the baseline build does not vectorise the three-byte loads.
// Whole numbers, and doubles without fused operations (-ffp-contract=off),
// give the same bytes at any vector width.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CARD_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define CARD_AVX2_CLONE
#endif

// A row on source row centres (fy = 0): WriteOpaqueWhole's grey.
CARD_AVX2_CLONE void GreyOfRGBRun(const uint8_t* in, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const int r = in[3 * i], g = in[3 * i + 1], b = in[3 * i + 2];
    out[i] = static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
  }
}

// A row between source rows a and b at fy: WriteOpaque's grey of the blend.
CARD_AVX2_CLONE void GreyOfRGBRunBetweenRows(const uint8_t* a, const uint8_t* b, double fy, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    double c[3];
    for (int k = 0; k < 3; ++k) c[k] = a[3 * i + k] + (static_cast<double>(b[3 * i + k]) - a[3 * i + k]) * fy;
    out[i] = Round((299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000);
  }
}

// A row of grey pixels between two horizontally blended rows at fy: top and
// bottom hold each channel's plane of n doubles (red, green, blue), the
// general path's blend of a pixel's two columns; WriteOpaque's grey of
// top + (bottom - top) * fy. Also compiled for AVX2 (see above).
CARD_AVX2_CLONE void GreyOfBlendedRows(const double* top, const double* bottom, double fy, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    double c[3];
    for (int k = 0; k < 3; ++k) c[k] = top[k * n + i] + (bottom[k * n + i] - top[k * n + i]) * fy;
    out[i] = Round((299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000);
  }
}

// The general path's blend of each shown column's two source pixels along a
// source row, p00 + (p10 - p00) * fx per channel, as three planes of doubles.
// It depends on the source row and the column only, so neighbouring output
// rows of an enlargement share it: the last two rows made are kept.
class BlendedRows {
 public:
  explicit BlendedRows(size_t cols) : cols_(cols) {
    for (std::vector<double>& p : planes_) p.resize(3 * cols);
  }

  // The planes of source rows ya and yb, made unless kept.
  template <PixelFormat S>
  void Pair(const PixelBuffer& src, int ya, int yb, const Span& xs, const Taps& tx, const double** top,
            const double** bottom) {
    int sa = Find(ya), sb = Find(yb);
    if (sa < 0) {
      sa = sb == 0 ? 1 : 0;
      Make<S>(src, ya, sa, xs, tx);
      if (yb == ya) sb = sa;
    }
    if (sb < 0) {
      sb = 1 - sa;
      Make<S>(src, yb, sb, xs, tx);
    }
    *top = planes_[sa].data();
    *bottom = planes_[sb].data();
  }

 private:
  int Find(int y) const { return rows_[0] == y ? 0 : rows_[1] == y ? 1 : -1; }

  template <PixelFormat S>
  void Make(const PixelBuffer& src, int y, int slot, const Span& xs, const Taps& tx) {
    rows_[slot] = y;
    double* plane = planes_[slot].data();
    const uint8_t* row = src.row(y);
    for (size_t i = 0; i < cols_; ++i) {
      if (!xs.shown[i]) continue;
      int p0[3], p1[3];
      ReadRGB(row, tx.a[i], S, p0);
      ReadRGB(row, tx.b[i], S, p1);
      for (int k = 0; k < 3; ++k) plane[k * cols_ + i] = p0[k] + (static_cast<double>(p1[k]) - p0[k]) * tx.f[i];
    }
  }

  size_t cols_;
  std::vector<double> planes_[2];
  int rows_[2] = {-1, -1};
};

// One output row of an enlargement at fractional positions: each pixel
// top + (bottom - top) * fy of its blended columns, which is the general
// path's bilinear sum term for term (with fx and fy 0 it is the pixel itself,
// as the whole-number write gives it). scratch: a row of the target's bytes.
template <PixelFormat S, PixelFormat D>
void BilinearRow(const PixelBuffer& src, int ya, int yb, double fy, uint8_t* out, const Span& xs, const Taps& tx,
                 bool allShown, BlendedRows& blended, std::vector<uint8_t>& scratch) {
  constexpr int kOut = D == PixelFormat::kGrey8 ? 1 : D == PixelFormat::kRGB8 ? 3 : 4;
  const double *top, *bottom;
  blended.Pair<S>(src, ya, yb, xs, tx, &top, &bottom);
  const size_t cols = xs.unit.size();
  uint8_t* first = out + xs.lo * kOut;
  uint8_t* target = allShown ? first : scratch.data();
  if constexpr (D == PixelFormat::kGrey8) {
    GreyOfBlendedRows(top, bottom, fy, target, cols);
  } else {
    for (size_t i = 0; i < cols; ++i) {
      if (!xs.shown[i]) continue;
      double c[3];
      for (int k = 0; k < 3; ++k) c[k] = top[k * cols + i] + (bottom[k * cols + i] - top[k * cols + i]) * fy;
      WriteOpaque(target + i * kOut, D, c);
    }
  }
  if (allShown) return;
  for (size_t i = 0; i < cols; ++i) {
    if (xs.shown[i]) std::copy(target + i * kOut, target + (i + 1) * kOut, first + i * kOut);
  }
}

// One output row of an enlargement or copy whose every shown column samples
// a source pixel centre (fx = 0): the general path's sums reduce to those
// below exactly (a difference times 0 adds 0), and with fy = 0 too to the
// pixel itself. Formats are fixed for the loop.
// run: the source column of the first output column when every column is
// shown and they read consecutive source columns (a copy at the same size),
// else -1.
template <PixelFormat S, PixelFormat D>
void DrawCentredColumnsRow(const uint8_t* rowA, const uint8_t* rowB, double fy, uint8_t* out, const Span& xs,
                           const Taps& tx, int run) {
  constexpr int kOut = D == PixelFormat::kGrey8 ? 1 : D == PixelFormat::kRGB8 ? 3 : 4;
  constexpr int kIn = S == PixelFormat::kGrey8 ? 1 : S == PixelFormat::kRGB8 ? 3 : 4;
  const size_t cols = xs.unit.size();
  uint8_t* first = out + xs.lo * kOut;
  if (fy == 0 && run >= 0) {
    const uint8_t* in = rowA + static_cast<size_t>(run) * kIn;
    if constexpr (S == PixelFormat::kRGB8 && D == PixelFormat::kGrey8) {
      GreyOfRGBRun(in, first, cols);
      return;
    }
    for (size_t i = 0; i < cols; ++i) {
      int p00[3];
      ReadRGB(in, static_cast<int>(i), S, p00);
      WriteOpaqueWhole(first + i * kOut, D, p00);
    }
    return;
  }
  if (fy == 0) {
    for (size_t i = 0; i < cols; ++i) {
      if (!xs.shown[i]) continue;
      int p00[3];
      ReadRGB(rowA, tx.a[i], S, p00);
      WriteOpaqueWhole(first + i * kOut, D, p00);
    }
    return;
  }
  if constexpr (S == PixelFormat::kRGB8 && D == PixelFormat::kGrey8) {
    if (run >= 0) {
      GreyOfRGBRunBetweenRows(rowA + static_cast<size_t>(run) * kIn, rowB + static_cast<size_t>(run) * kIn, fy, first,
                              cols);
      return;
    }
  }
  for (size_t i = 0; i < cols; ++i) {
    if (!xs.shown[i]) continue;
    int p00[3], p01[3];
    ReadRGB(rowA, tx.a[i], S, p00);
    ReadRGB(rowB, tx.a[i], S, p01);
    double c[3];
    for (int k = 0; k < 3; ++k) c[k] = p00[k] + (static_cast<double>(p01[k]) - p00[k]) * fy;
    WriteOpaque(first + i * kOut, D, c);
  }
}

// Rounded means of a colour target's windows without divisions: Round(s / n)
// is (2 s + n) / (2 n) (see ReduceRow), and a quotient N / D of whole numbers
// is (N * ceil(2^32 / D)) >> 32 whenever N * D < 2^32: the reciprocal's excess
// over 1 / D is below 1 / 2^32, so it adds less than N / 2^32 < 1 / D, and a
// quotient's fraction is at most 1 - 1 / D. Here N <= 511 n and D = 2 n.
struct RoundedMeans {
  std::vector<uint64_t> reciprocal;  // by n; empty when a window is too large
  std::vector<int> offset;           // the first column sum of each window: 3 xa
  std::vector<int> width;            // its columns, xb - xa + 1
  int widest = 0;
};

RoundedMeans PlanRoundedMeans(const Span& xs, const Taps& tx, const Taps& ty, const Span& ys) {
  RoundedMeans m;
  int tallest = 0;
  for (size_t j = 0; j < ys.unit.size(); ++j) {
    if (ys.shown[j]) tallest = std::max(tallest, ty.b[j] - ty.a[j] + 1);
  }
  for (size_t i = 0; i < xs.unit.size(); ++i) {
    if (!xs.shown[i]) return m;  // the reduction's general loop then
    m.offset.push_back(3 * tx.a[i]);
    m.width.push_back(tx.b[i] - tx.a[i] + 1);
    m.widest = std::max(m.widest, m.width.back());
  }
  const uint64_t largest = static_cast<uint64_t>(m.widest) * static_cast<uint64_t>(tallest);
  if (largest == 0 || 1022 * largest * largest >= (uint64_t{1} << 32)) return m;
  m.reciprocal.resize(largest + 1);
  for (uint64_t n = 1; n <= largest; ++n) m.reciprocal[n] = ((uint64_t{1} << 32) + 2 * n - 1) / (2 * n);
  return m;
}

// A colour target's row from the column sums (see ReduceRow) with the planned
// windows: windows of up to three columns add three sums each, the third
// masked off for two (sums holds 6 spare zeros past its end).
template <PixelFormat D>
void WriteRoundedMeans(const uint32_t* sums, uint32_t windowRows, const RoundedMeans& m, uint8_t* first) {
  constexpr int kOut = D == PixelFormat::kRGB8 ? 3 : 4;
  // Locals: the byte stores may alias anything, members would be read again.
  const size_t cols = m.width.size();
  const uint64_t* reciprocal = m.reciprocal.data();
  const int* offset = m.offset.data();
  const int* width = m.width.data();
  auto write = [&](size_t i, const uint32_t s[3], uint32_t w) {
    const uint64_t n = w * windowRows;
    const uint64_t r = reciprocal[n];
    const int c[3] = {static_cast<int>(((2 * s[0] + n) * r) >> 32), static_cast<int>(((2 * s[1] + n) * r) >> 32),
                      static_cast<int>(((2 * s[2] + n) * r) >> 32)};
    WriteOpaqueWhole(first + i * kOut, D, c);
  };
  if (m.widest <= 3) {
    for (size_t i = 0; i < cols; ++i) {
      const uint32_t* p = sums + offset[i];
      const uint32_t w = static_cast<uint32_t>(width[i]);
      const uint32_t second = w > 1 ? ~0u : 0u, third = w > 2 ? ~0u : 0u;
      const uint32_t s[3] = {p[0] + (p[3] & second) + (p[6] & third), p[1] + (p[4] & second) + (p[7] & third),
                             p[2] + (p[5] & second) + (p[8] & third)};
      write(i, s, w);
    }
    return;
  }
  for (size_t i = 0; i < cols; ++i) {
    const uint32_t* p = sums + offset[i];
    const uint32_t w = static_cast<uint32_t>(width[i]);
    uint32_t s[3] = {0, 0, 0};
    for (uint32_t t = 0; t < w; ++t, p += 3) s[0] += p[0], s[1] += p[1], s[2] += p[2];
    write(i, s, w);
  }
}

// One output row of a reduction: each pixel the mean of its source window,
// rows ya .. yb (columns: 3 source-width sums of those rows, overwritten). A
// colour target's rounded mean Round(s / n) is (2 s + n) / (2 n): s / n is a
// half only when exactly one, and otherwise at least 1 / 2n from one, far
// beyond a double's rounding; that quotient's floor is taken in doubles, exact
// for the same reason (it is a whole number or at least 1 / 2n from one). The
// grey target keeps the general path's doubles.
template <PixelFormat S, PixelFormat D>
void ReduceRow(const PixelBuffer& src, int ya, int yb, std::vector<uint32_t>& columns, uint8_t* out, const Span& xs,
               const Taps& tx, const RoundedMeans& means) {
  constexpr int kOut = D == PixelFormat::kGrey8 ? 1 : D == PixelFormat::kRGB8 ? 3 : 4;
  const int bw = src.width;
  uint32_t* sums = columns.data();
  for (int y = ya; y <= yb; ++y) {
    const uint8_t* row = src.row(y);
    if constexpr (S == PixelFormat::kRGB8) {
      // Red, green, blue in the source's own order: one run of bytes.
      const size_t n = 3 * static_cast<size_t>(bw);
      if (y == ya) {
        for (size_t i = 0; i < n; ++i) sums[i] = row[i];
      } else {
        for (size_t i = 0; i < n; ++i) sums[i] += row[i];
      }
    } else {
      for (int x = 0; x < bw; ++x) {
        int rgb[3];
        ReadRGB(row, x, S, rgb);
        uint32_t* p = sums + 3 * static_cast<size_t>(x);
        if (y == ya) {
          p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
        } else {
          p[0] += rgb[0], p[1] += rgb[1], p[2] += rgb[2];
        }
      }
    }
  }
  const int64_t windowRows = yb - ya + 1;
  const size_t cols = xs.unit.size();
  uint8_t* first = out + xs.lo * kOut;
  if constexpr (D != PixelFormat::kGrey8) {
    if (!means.reciprocal.empty()) {
      WriteRoundedMeans<D>(sums, static_cast<uint32_t>(windowRows), means, first);
      return;
    }
  }
  for (size_t i = 0; i < cols; ++i) {
    if (!xs.shown[i]) continue;
    const int xa = tx.a[i], xb = tx.b[i];
    const int64_t n = static_cast<int64_t>(xb - xa + 1) * windowRows;
    int64_t sum[3] = {0, 0, 0};
    for (const uint32_t* p = sums + 3 * static_cast<size_t>(xa); p <= sums + 3 * static_cast<size_t>(xb); p += 3) {
      sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
    }
    if constexpr (D == PixelFormat::kGrey8) {
      const double c[3] = {static_cast<double>(sum[0]) / static_cast<double>(n),
                           static_cast<double>(sum[1]) / static_cast<double>(n),
                           static_cast<double>(sum[2]) / static_cast<double>(n)};
      WriteOpaque(first + i * kOut, D, c);
    } else {
      const double twice = static_cast<double>(2 * n);
      const int c[3] = {static_cast<int>(static_cast<double>(2 * sum[0] + n) / twice),
                        static_cast<int>(static_cast<double>(2 * sum[1] + n) / twice),
                        static_cast<int>(static_cast<double>(2 * sum[2] + n) / twice)};
      WriteOpaqueWhole(first + i * kOut, D, c);
    }
  }
}

template <PixelFormat F>
using FormatConstant = std::integral_constant<PixelFormat, F>;

// Calls fn(S, D) with the two formats as compile-time constants.
template <class Fn>
void WithFormats(PixelFormat s, PixelFormat d, Fn&& fn) {
  auto withTarget = [&](auto source) {
    switch (d) {
      case PixelFormat::kGrey8:
        return fn(source, FormatConstant<PixelFormat::kGrey8>{});
      case PixelFormat::kRGB8:
        return fn(source, FormatConstant<PixelFormat::kRGB8>{});
      case PixelFormat::kRGBA8:
        return fn(source, FormatConstant<PixelFormat::kRGBA8>{});
      case PixelFormat::kBGRA8:
        return fn(source, FormatConstant<PixelFormat::kBGRA8>{});
    }
  };
  switch (s) {
    case PixelFormat::kGrey8:
      return withTarget(FormatConstant<PixelFormat::kGrey8>{});
    case PixelFormat::kRGB8:
      return withTarget(FormatConstant<PixelFormat::kRGB8>{});
    case PixelFormat::kRGBA8:
      return withTarget(FormatConstant<PixelFormat::kRGBA8>{});
    case PixelFormat::kBGRA8:
      return withTarget(FormatConstant<PixelFormat::kBGRA8>{});
  }
}

}  // namespace

void SetBitmapDirectPaths(bool on) { g_direct = on; }
bool BitmapDirectPaths() { return g_direct; }

bool DrawOpaqueAxisAligned(PixelBuffer& dst, const Rect& clip, const AffineTransform& unitToDevice,
                           const PixelBuffer& src, bool reduce, double fw, double fh) {
  if (!g_direct || src.width <= 0 || src.height <= 0) return false;
  AffineTransform toUnit;
  Span xs, ys;
  if (!Bounds(clip, unitToDevice, dst.width, dst.height, &toUnit, &xs, &ys) || !Opaque(src)) return false;
  const int bw = src.width, bh = src.height;
  const Taps tx = AxisTaps(xs, false, bw, reduce, std::max(fw, 1.0) / 2);
  const Taps ty = AxisTaps(ys, true, bh, reduce, std::max(fh, 1.0) / 2);
  const int dbpp = BytesPerPixel(dst.format);
  const int H = dst.height;
  const size_t cols = xs.unit.size();
  // Reduction: per-column sums over the row window, then each window's
  // columns added.
  std::vector<uint32_t> columns;
  if (reduce) columns.resize(3 * static_cast<size_t>(bw) + 6);  // 6 spare zeros (WriteRoundedMeans)
  const RoundedMeans means =
      reduce && dst.format != PixelFormat::kGrey8 ? PlanRoundedMeans(xs, tx, ty, ys) : RoundedMeans{};
  bool columnsOnCentres = !reduce;  // every shown column samples a source pixel centre
  for (size_t i = 0; i < cols && columnsOnCentres; ++i) columnsOnCentres = !xs.shown[i] || tx.f[i] == 0;
  int run = columnsOnCentres && cols > 0 ? tx.a[0] : -1;
  for (size_t i = 0; i < cols && run >= 0; ++i) {
    if (!xs.shown[i] || tx.a[i] != tx.a[0] + static_cast<int>(i)) run = -1;
  }
  bool allShown = true;
  for (size_t i = 0; i < cols && allShown; ++i) allShown = xs.shown[i];
  BlendedRows blended(reduce || columnsOnCentres ? 0 : cols);
  std::vector<uint8_t> scratch(reduce || columnsOnCentres || allShown ? 0 : cols * dbpp);
  for (size_t j = 0; j < ys.unit.size(); ++j) {
    if (!ys.shown[j]) continue;
    uint8_t* out = dst.row(H - 1 - (ys.lo + static_cast<int>(j)));
    if (reduce) {
      WithFormats(src.format, dst.format, [&](auto S, auto D) {
        ReduceRow<decltype(S)::value, decltype(D)::value>(src, ty.a[j], ty.b[j], columns, out, xs, tx, means);
      });
      continue;
    }
    const uint8_t* rowA = src.row(ty.a[j]);
    const uint8_t* rowB = src.row(ty.b[j]);
    const double fy = ty.f[j];
    if (columnsOnCentres) {
      WithFormats(src.format, dst.format, [&](auto S, auto D) {
        DrawCentredColumnsRow<decltype(S)::value, decltype(D)::value>(rowA, rowB, fy, out, xs, tx, run);
      });
      continue;
    }
    WithFormats(src.format, dst.format, [&](auto S, auto D) {
      BilinearRow<decltype(S)::value, decltype(D)::value>(src, ty.a[j], ty.b[j], fy, out, xs, tx, allShown, blended,
                                                          scratch);
    });
  }
  return true;
}

bool FillOpaqueAxisAligned(PixelBuffer& dst, const Rect& clip, const AffineTransform& unitToDevice,
                           const uint8_t* pixel) {
  if (!g_direct) return false;
  AffineTransform toUnit;
  Span xs, ys;
  if (!Bounds(clip, unitToDevice, dst.width, dst.height, &toUnit, &xs, &ys)) return false;
  const int bpp = BytesPerPixel(dst.format);
  for (size_t j = 0; j < ys.unit.size(); ++j) {
    if (!ys.shown[j]) continue;
    uint8_t* out = dst.row(dst.height - 1 - (ys.lo + static_cast<int>(j)));
    for (size_t i = 0; i < xs.unit.size(); ++i) {
      if (xs.shown[i]) std::copy(pixel, pixel + bpp, out + (xs.lo + i) * bpp);
    }
  }
  return true;
}

}  // namespace platform
