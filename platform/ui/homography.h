// The plane-to-plane map a layer transform makes of the z = 0 plane, as a
// 3 x 3 matrix on column vectors (x, y, 1).
#pragma once

#include "platform/foundation/geometry.h"

namespace platform::ui {

// The smallest rect holding the four points.
Rect BoundingBox(const Point (&corners)[4]);

struct Homography {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Homography FromTransform(const Transform3D& t);
  Point apply(const Point& p) const;  // divides by w (w near 0: a far point)
  // The bounding box of the mapped corners of `r`.
  Rect mapRect(const Rect& r) const;
  // The inverse; identity when singular (*ok = false).
  Homography inverse(bool* ok = nullptr) const;
  bool isAffine() const { return m[2][0] == 0 && m[2][1] == 0 && m[2][2] == 1; }
  AffineTransform affine() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][2], m[1][2]}; }
};

}  // namespace platform::ui
