// warp.cpp: perspective warp and card page normalisation.
//
//   Projective map
//     WarpPerspective      quadrilateral -> rectangle, 10-bit fixed point
//     WarpRowPositions     one row's source positions
//
//   Card page
//     NormalizeCardImage   the photograph's card (or a default inset) -> 960 x 1600
//
// The warp solves the eight projective coefficients from the four corner
// correspondences in double precision, tabulates their per-column and per-row
// terms in 10-bit fixed point and then maps every destination pixel with
// integer additions and two integer divisions.

#include "engine/image/warp.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/image/grey_image.h"

namespace engine {

namespace {

bool ValidWarpSize(int rows, int cols) {
  return rows > 0 && cols > 0 && static_cast<int64_t>(rows) * cols <= INT_MAX;
}

// Solves the 8 x 8 system of the four correspondences; false when it has no
// finite solution.
bool SolveCoefficients(const cardCornerPoints& quad, int dstRows, int dstCols, float h[8]) {
  const float dst[4][2] = {{0.0f, 0.0f},
                           {static_cast<float>(dstCols - 1), 0.0f},
                           {static_cast<float>(dstCols - 1), static_cast<float>(dstRows - 1)},
                           {0.0f, static_cast<float>(dstRows - 1)}};
  double a[8][8];
  double rhs[8][1];
  for (int i = 0; i < 4; ++i) {
    const float X = dst[i][0];
    const float Y = dst[i][1];
    const float u = quad.v[2 * i];
    const float v = quad.v[2 * i + 1];
    const double r0[8] = {X, Y, 1, 0, 0, 0, -static_cast<double>(u * X), -static_cast<double>(u * Y)};
    const double r1[8] = {0, 0, 0, X, Y, 1, -static_cast<double>(v * X), -static_cast<double>(v * Y)};
    for (int k = 0; k < 8; ++k) {
      a[2 * i][k] = r0[k];
      a[2 * i + 1][k] = r1[k];
    }
    rhs[2 * i][0] = u;
    rhs[2 * i + 1][0] = v;
  }
  double* aRows[8];
  double* bRows[8];
  for (int i = 0; i < 8; ++i) {
    aRows[i] = a[i];
    bRows[i] = rhs[i];
  }
  if (InvertMatrix(aRows, 8) != 1) return false;
  double** sol = MultiplyMatrix(aRows, 8, 8, bRows, 1);
  if (sol == nullptr) return false;
  bool finite = true;
  for (int i = 0; i < 8; ++i) {
    h[i] = static_cast<float>(sol[i][0]);
    if (!std::isfinite(h[i])) finite = false;
  }
  FreeMatrix(sol, 8);
  return finite;
}

// trunc(1024 * s) into *out; false when it does not fit an int (or s is not
// finite), which marks a quadrilateral the fixed-point map cannot follow.
bool ToFixed(float s, int* out) {
  const float v = 1024.0f * s;
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return false;
  *out = static_cast<int>(v);
  return true;
}

int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

int64_t MaxAbs(const std::vector<int>& t) {
  int64_t m = 0;
  for (int v : t) m = Abs64(v) > m ? Abs64(v) : m;
  return m;
}

// One table entry per step: trunc(1024 * (h added k times to 0 in single precision)).
bool BuildTable(float h, int n, std::vector<int>* table) {
  table->resize(n);
  float s = 0.0f;
  for (int k = 0; k < n; ++k) {
    if (!ToFixed(s, &(*table)[k])) return false;
    s += h;
  }
  return true;
}

}  // namespace

// The quotient of two int32 taken in doubles truncates to the integer
// quotient: one that is not whole lies at least 1 / |n| (n the numerator)
// relatively from the next whole number, 2^-31 or more, far beyond a double's
// rounding error of 2^-53. Also compiled for AVX2, chosen at load time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void WarpRowPositions(const int* a, const int* d, const int* g, int32_t by, int32_t ey, int32_t hy, int n,
                      int32_t* us, int32_t* vs) {
  for (int x = 0; x < n; ++x) {
    const int32_t den = g[x] + hy;
    // Without branches, so that the loop vectorises: a den of 0 divides by 1
    // and its positions are masked to 0.
    const int32_t zero = den == 0;
    const double q = static_cast<double>(den + zero);
    const int32_t keep = zero - 1;
    us[x] = static_cast<int32_t>(static_cast<double>(a[x] + by) / q) & keep;
    vs[x] = static_cast<int32_t>(static_cast<double>(d[x] + ey) / q) & keep;
  }
}

/*
 * WarpPerspective
 *   image: source (srcRows x srcCols); receives the destination image
 *   srcRows, srcCols: source size
 *   quad: source corners, top-left, top-right, bottom-right, bottom-left
 *   dstRows, dstCols: destination size
 * Return: 1; -5 missing image or quad; -1 bad size or a quadrilateral without a
 *   usable projective map (the image is then left as it was).
 * Notes:
 *   1. Corner i maps to destination (0, 0), (cols' - 1, 0), (cols' - 1, rows' - 1),
 *      (0, rows' - 1). The coefficients come from InvertMatrix and
 *      MultiplyMatrix in double precision and are kept as floats.
 *   2. A degenerate quadrilateral (repeated corners, non-finite or huge
 *      coordinates) gives a singular system or coefficients that are not finite
 *      or whose fixed-point terms do not fit an int: the warp then refuses with
 *      -1 instead of converting such values to integers.
 *   3. Per pixel the source column is (A(X) + B(Y) + C) / den and the row
 *      (D(X) + E(Y) + F) / den, den = G(X) + H(Y) + 1024 (truncating; den 0
 *      reads position (0, 0)). The sums are taken in 64 bits, so extreme but
 *      finite tables cannot overflow.
 *   4. The sample is the mean of the 2 x 2 source pixels at that position that
 *      lie inside the source, 255 when none does.
 *   5. Destination (X, Y) is stored at rows' * cols' - 1 - (Y * cols' + X): the
 *      result is the destination turned by 180 degrees, which together with the
 *      row mirroring of the kit leaves the card flipped top to bottom.
 */
int WarpPerspective(uint8_t* image, int srcRows, int srcCols, const cardCornerPoints* quad,
                    int dstRows, int dstCols) {
  if (image == nullptr || quad == nullptr) return -5;
  if (!ValidWarpSize(srcRows, srcCols) || !ValidWarpSize(dstRows, dstCols)) return -1;

  float h[8];
  if (!SolveCoefficients(*quad, dstRows, dstCols, h)) return -1;

  std::vector<int> tA, tD, tG, tB, tE, tH;
  int c = 0;
  int f = 0;
  if (!BuildTable(h[0], dstCols, &tA) || !BuildTable(h[3], dstCols, &tD) ||
      !BuildTable(h[6], dstCols, &tG) || !BuildTable(h[1], dstRows, &tB) ||
      !BuildTable(h[4], dstRows, &tE) || !BuildTable(h[7], dstRows, &tH) || !ToFixed(h[2], &c) ||
      !ToFixed(h[5], &f)) {
    return -1;
  }

  const size_t total = static_cast<size_t>(dstRows) * dstCols;
  // Every destination pixel is written below: the page is not filled first.
  const std::unique_ptr<uint8_t[]> out(new uint8_t[total]);
  // Every numerator and denominator fits 32 bits for any sensible quadrilateral;
  // the positions are then divided a row at a time in doubles, else one at a
  // time in 64 bits (same results).
  const bool narrow = MaxAbs(tA) + MaxAbs(tB) + Abs64(c) <= INT_MAX &&
                      MaxAbs(tD) + MaxAbs(tE) + Abs64(f) <= INT_MAX &&
                      MaxAbs(tG) + MaxAbs(tH) + 1024 <= INT_MAX;
  std::vector<int32_t> us(dstCols), vs(dstCols);
  for (int y = 0; y < dstRows; ++y) {
    const int64_t by = static_cast<int64_t>(tB[y]) + c;
    const int64_t ey = static_cast<int64_t>(tE[y]) + f;
    const int64_t hy = static_cast<int64_t>(tH[y]) + 1024;
    if (narrow) {
      WarpRowPositions(tA.data(), tD.data(), tG.data(), static_cast<int32_t>(by), static_cast<int32_t>(ey),
                   static_cast<int32_t>(hy), dstCols, us.data(), vs.data());
    } else {
      for (int x = 0; x < dstCols; ++x) {
        const int64_t den = tG[x] + hy;
        // Positions of 64-bit sums beyond an int are outside any source.
        const int64_t u = den != 0 ? (tA[x] + by) / den : 0;
        const int64_t v = den != 0 ? (tD[x] + ey) / den : 0;
        const bool fits = u >= INT_MIN && u <= INT_MAX && v >= INT_MIN && v <= INT_MAX;
        us[x] = fits ? static_cast<int32_t>(u) : -2;
        vs[x] = fits ? static_cast<int32_t>(v) : -2;
      }
    }
    uint8_t* outRow = out.get() + total - 1 - static_cast<size_t>(y) * dstCols;
    for (int x = 0; x < dstCols; ++x) {
      const int64_t u = us[x];
      const int64_t v = vs[x];
      int sample;
      // 0 <= u < srcCols - 1 and 0 <= v < srcRows - 1 in one unsigned test each.
      if (static_cast<uint64_t>(u) < static_cast<uint64_t>(srcCols - 1) &&
          static_cast<uint64_t>(v) < static_cast<uint64_t>(srcRows - 1)) {
        const uint8_t* p = image + v * srcCols + u;
        sample = (p[0] + p[1] + p[srcCols] + p[srcCols + 1]) / 4;
      } else {
        int sum = 0;
        int count = 0;
        for (int dv = 0; dv <= 1; ++dv) {
          const int64_t sv = v + dv;
          if (sv < 0 || sv >= srcRows) continue;
          for (int du = 0; du <= 1; ++du) {
            const int64_t su = u + du;
            if (su < 0 || su >= srcCols) continue;
            sum += image[sv * srcCols + su];
            ++count;
          }
        }
        sample = count > 0 ? sum / count : 255;
      }
      outRow[-x] = static_cast<uint8_t>(sample);
    }
  }
  std::memcpy(image, out.get(), total);
  return 1;
}

/*
 * NormalizeCardImage
 *   image: the grey photograph; receives the 960 x 1600 page
 *   rows, cols: the photograph's size on entry, 960 and 1600 on return
 * Return: 1 when the stored card quadrilateral was used, 0 when the default
 *   inset was; -5 missing argument, -1 bad size (nothing changed).
 * Notes:
 *   1. No card was found when both coordinates of the first stored corner are
 *      below 0.0001 in size; the default inset is trunc(cols * 0.03) columns and
 *      trunc(rows * 0.12) rows from every side (single precision).
 *   2. Stored corners belong to the preview; both axes are scaled by the one
 *      factor rows / PreviewRows (the preview and the photograph share their
 *      aspect ratio).
 *   3. The page never fails to appear: a stored quadrilateral without a usable
 *      projective map (or a PreviewRows that cannot scale it) falls back to the
 *      default inset and the result is 0, so the driver does not treat an
 *      unwarped photograph as a straightened card.
 *   4. RecognitionProgress is 35 on entry and 45 on exit. The stored corners are
 *      not cleared: a second recognition without a new corner search reuses them.
 */
int NormalizeCardImage(uint8_t* image, int* rows, int* cols) {
  if (image == nullptr || rows == nullptr || cols == nullptr) return -5;
  if (!ValidWarpSize(*rows, *cols)) return -1;
  RecognitionProgress = 35;

  const int r = *rows;
  const int c = *cols;
  int result = 0;
  const bool found = !(std::fabs(StoredCardQuad.v[0]) < 0.0001f && std::fabs(StoredCardQuad.v[1]) < 0.0001f);
  if (found && PreviewRows > 0) {
    const float factor = static_cast<float>(r) / static_cast<float>(PreviewRows);
    cardCornerPoints quad;
    for (int i = 0; i < 8; ++i) quad.v[i] = StoredCardQuad.v[i] * factor;
    if (WarpPerspective(image, r, c, &quad, kNormalizedRows, kNormalizedCols) == 1) result = 1;
  }
  if (result == 0) {
    const float fx = static_cast<float>(static_cast<int>(static_cast<float>(c) * 0.03f));
    const float fy = static_cast<float>(static_cast<int>(static_cast<float>(r) * 0.12f));
    const float fc = static_cast<float>(c);
    const float fr = static_cast<float>(r);
    const cardCornerPoints inset = {{fx, fy, fc - fx, fy, fc - fx, fr - fy, fx, fr - fy}};
    if (WarpPerspective(image, r, c, &inset, kNormalizedRows, kNormalizedCols) != 1) {
      // Only a photograph too small to hold a quadrilateral gets here.
      std::memset(image, 255, static_cast<size_t>(kNormalizedRows) * kNormalizedCols);
    }
  }

  RecognitionProgress = 45;
  *rows = kNormalizedRows;
  *cols = kNormalizedCols;
  return result;
}

}  // namespace engine
