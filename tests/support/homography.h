// Plane projective transformations for the test card renderer (double precision).
#pragma once

namespace testsupport {

// (x, y) -> ((m0 x + m1 y + m2) / w, (m3 x + m4 y + m5) / w), w = m6 x + m7 y + m8.
struct Homography {
  double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  void Apply(double x, double y, double* u, double* v) const;
  // REQUIRES: the transformation is invertible.
  Homography Inverse() const;
};

// The transformation taking the four points `from` (x0, y0, .. x3, y3) to the
// four points `to`. Returns false (and leaves *out alone) when three of the
// points are collinear so no transformation exists.
bool HomographyFromQuads(const double from[8], const double to[8], Homography* out);

}  // namespace testsupport
