/*
 * Flattens a 4 x 4 layer transform into the 3 x 3 matrix that moves points of its z = 0 plane,
 * then maps points and rects through that matrix or inverts it. A rect goes through corner by
 * corner and comes back as the box around the four results, so a rotated rect yields a larger
 * upright one.
 */
#include "platform/ui/homography.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

Homography Homography::FromTransform(const Transform3D& t) {
  // Row-vector transform of (x, y, 0, 1): X = x m11 + y m21 + m41, etc.
  Homography h;
  // The transform's third row and column drop out: z is 0 going in, and the mapped z is not kept.
  h.m[0][0] = t.m11; h.m[0][1] = t.m21; h.m[0][2] = t.m41;
  h.m[1][0] = t.m12; h.m[1][1] = t.m22; h.m[1][2] = t.m42;
  h.m[2][0] = t.m14; h.m[2][1] = t.m24; h.m[2][2] = t.m44;
  return h;
}

Point Homography::apply(const Point& p) const {
  double x = m[0][0] * p.x + m[0][1] * p.y + m[0][2];
  double y = m[1][0] * p.x + m[1][1] * p.y + m[1][2];
  double w = m[2][0] * p.x + m[2][1] * p.y + m[2][2];
  // Keeps the sign of w, so the point lands far off on its own side; an exact 0 counts as
  // positive.
  if (std::fabs(w) < 1e-12) w = w < 0 ? -1e-12 : 1e-12;
  return {x / w, y / w};
}

Rect Homography::mapRect(const Rect& r) const {
  Point c[4] = {apply(r.origin), apply({RectMaxX(r), RectMinY(r)}), apply({RectMinX(r), RectMaxY(r)}),
                apply({RectMaxX(r), RectMaxY(r)})};
  return BoundingBox(c);
}

Rect BoundingBox(const Point (&c)[4]) {
  double x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const Point& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return MakeRect(x0, y0, x1 - x0, y1 - y0);
}

Homography Homography::inverse(bool* ok) const {
  const auto& a = m;
  double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Homography r;
  if (std::fabs(det) < 1e-15) {
    if (ok) *ok = false;
    return r;
  }
  // Cofactors, transposed, over det: a scale of 2 with a shift of 10 inverts to 0.5 and -5.
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
  if (ok) *ok = true;
  return r;
}

}  // namespace platform::ui
