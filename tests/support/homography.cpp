// Plane projective transformations: apply, invert, solve from four point pairs.

#include "tests/support/homography.h"

#include <cmath>
#include <utility>

namespace testsupport {

// The divisor w varies from point to point, which is what makes the mapping projective rather than
// affine. The point must not lie on the line where w is 0.
void Homography::Apply(double x, double y, double* u, double* v) const {
  double w = m[6] * x + m[7] * y + m[8];
  *u = (m[0] * x + m[1] * y + m[2]) / w;
  *v = (m[3] * x + m[4] * y + m[5]) / w;
}

// The adjugate matrix divided by the determinant; the cofactors c00, c01 and c02 serve both for
// the determinant and as the first column. m[8] need not come out as 1, since Apply divides any
// common factor away.
Homography Homography::Inverse() const {
  const double* a = m;
  Homography r;
  double c00 = a[4] * a[8] - a[5] * a[7];
  double c01 = a[5] * a[6] - a[3] * a[8];
  double c02 = a[3] * a[7] - a[4] * a[6];
  double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  r.m[0] = c00 / det;
  r.m[1] = (a[2] * a[7] - a[1] * a[8]) / det;
  r.m[2] = (a[1] * a[5] - a[2] * a[4]) / det;
  r.m[3] = c01 / det;
  r.m[4] = (a[0] * a[8] - a[2] * a[6]) / det;
  r.m[5] = (a[2] * a[3] - a[0] * a[5]) / det;
  r.m[6] = c02 / det;
  r.m[7] = (a[1] * a[6] - a[0] * a[7]) / det;
  r.m[8] = (a[0] * a[4] - a[1] * a[3]) / det;
  return r;
}

bool HomographyFromQuads(const double from[8], const double to[8], Homography* out) {
  // Eight equations in m0..m7 with m8 = 1, solved by Gaussian elimination
  // with partial pivoting.
  double a[8][9];
  // Each pair gives two rows, by multiplying out u * (m6 x + m7 y + 1) = m0 x + m1 y + m2 and the
  // same for v. The ninth column is the right-hand side.
  for (int i = 0; i < 4; ++i) {
    double x = from[2 * i], y = from[2 * i + 1], u = to[2 * i], v = to[2 * i + 1];
    double r0[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
    double r1[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
    for (int k = 0; k < 9; ++k) {
      a[2 * i][k] = r0[k];
      a[2 * i + 1][k] = r1[k];
    }
  }
  for (int col = 0; col < 8; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 8; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    // Tested before *out is written, so a singular system leaves it as it was.
    if (std::fabs(a[pivot][col]) < 1e-12) return false;
    if (pivot != col) {
      for (int k = 0; k < 9; ++k) std::swap(a[pivot][k], a[col][k]);
    }
    // Rows above the pivot are cleared as well as those below, so no back substitution is needed:
    // each unknown is its right-hand side over its diagonal entry.
    for (int r = 0; r < 8; ++r) {
      if (r == col) continue;
      double f = a[r][col] / a[col][col];
      if (f == 0) continue;
      for (int k = col; k < 9; ++k) a[r][k] -= f * a[col][k];
    }
  }
  for (int i = 0; i < 8; ++i) out->m[i] = a[i][8] / a[i][i];
  out->m[8] = 1;
  return true;
}

}  // namespace testsupport
