// Geometry.
//
//   Rectangles: StandardizeRect, RectMin/Max/MidX/Y, RectIsEmpty,
//               RectContainsPoint, RectIntersection, RectUnion, RectInset,
//               RectOffset, RectIntegral, InsetRect
//   Affine:     MakeTranslation/Scale/Rotation, Concat, Translate, Scale,
//               Rotate, Invert, ApplyToPoint/Size/Rect
//   3-D:        Transform3DMake*, Transform3DConcat, Transform3DTranslate/
//               Scale/Rotate, Transform3DApplyToPoint
//   Texts:      PointToString, SizeToString, RectToString
//
// Notes:
//  1. Rotations snap sine and cosine of exact quarter turns to 0 and +-1, so
//     a quarter turn of a pixel grid lands exactly on pixel centres.
#include "platform/foundation/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Quarter turns miss their exact values by rounding: std::cos of pi / 2 gives about 6e-17, which
// becomes 0 here. Values outside the three narrow bands pass through unchanged, so ordinary angles
// keep full precision.
double Snap(double v) {
  if (std::fabs(v) < 1e-15) return 0;
  if (std::fabs(v - 1) < 1e-15) return 1;
  if (std::fabs(v + 1) < 1e-15) return -1;
  return v;
}

std::string Number(double v) {
  // Whole numbers print without a point or exponent, so 3.0 gives "3" and -0.0 gives "0". The 1e15
  // bound keeps the cast within long long; infinities fail it, and NaN fails the trunc comparison.
  if (std::trunc(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  // Seventeen significant digits identify a double exactly. This text is the fallback for NaN,
  // which compares unequal to itself and so fails the round-trip test at each precision.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  // Shortest text that reads back the same.
  for (int precision = 1; precision <= 17; ++precision) {
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, v);
    // For 0.1 the first pass prints "0.1", which parses back to the same double, so the text stays
    // short instead of showing the 17-digit form 0.10000000000000001.
    if (std::strtod(shorter, nullptr) == v) return shorter;
  }
  return buf;
}

}  // namespace

// Moves the origin by the negative extent and flips its sign, one axis at a time, so the covered
// area stays the same: x 10 with width -4 becomes x 6 with width 4.
Rect StandardizeRect(const Rect& r) {
  Rect s = r;
  if (s.size.width < 0) {
    s.origin.x += s.size.width;
    s.size.width = -s.size.width;
  }
  if (s.size.height < 0) {
    s.origin.y += s.size.height;
    s.size.height = -s.size.height;
  }
  return s;
}

double RectMinX(const Rect& r) { return StandardizeRect(r).origin.x; }
double RectMinY(const Rect& r) { return StandardizeRect(r).origin.y; }
double RectMaxX(const Rect& r) { Rect s = StandardizeRect(r); return s.origin.x + s.size.width; }
double RectMaxY(const Rect& r) { Rect s = StandardizeRect(r); return s.origin.y + s.size.height; }
// The middle needs no standardising, because the half extent carries its sign: x 10 with width -4
// gives 8, the same as x 6 with width 4.
double RectMidX(const Rect& r) { return r.origin.x + r.size.width / 2; }
double RectMidY(const Rect& r) { return r.origin.y + r.size.height / 2; }
// A negative width or height does not make a rectangle empty here; one side has to be exactly
// zero. This agrees with the other helpers, which read negative sizes as standardised.
bool RectIsEmpty(const Rect& r) { return !(r.size.width != 0 && r.size.height != 0); }

bool RectContainsPoint(const Rect& r, const Point& p) {
  // Half-open ranges let two rectangles share an edge without both claiming a point on it: with x
  // ranges 0 to 10 and 10 to 20, x = 10 belongs to the second. A zero-sized rectangle contains no
  // point.
  return p.x >= RectMinX(r) && p.x < RectMaxX(r) && p.y >= RectMinY(r) && p.y < RectMaxY(r);
}

Rect RectIntersection(const Rect& a, const Rect& b) {
  double x0 = std::max(RectMinX(a), RectMinX(b));
  double y0 = std::max(RectMinY(a), RectMinY(b));
  double x1 = std::min(RectMaxX(a), RectMaxX(b));
  double y1 = std::min(RectMaxY(a), RectMaxY(b));
  // Rectangles that merely touch have x1 == x0 or y1 == y0 and count as disjoint, so the result
  // has either a positive area or all fields zero.
  if (x1 <= x0 || y1 <= y0) return Rect{};
  return MakeRect(x0, y0, x1 - x0, y1 - y0);
}

Rect RectUnion(const Rect& a, const Rect& b) {
  // An empty operand is left out instead of stretching the union to its origin. When both are
  // empty, the standardised b is returned.
  if (RectIsEmpty(a)) return StandardizeRect(b);
  if (RectIsEmpty(b)) return StandardizeRect(a);
  double x0 = std::min(RectMinX(a), RectMinX(b));
  double y0 = std::min(RectMinY(a), RectMinY(b));
  double x1 = std::max(RectMaxX(a), RectMaxX(b));
  double y1 = std::max(RectMaxY(a), RectMaxY(b));
  return MakeRect(x0, y0, x1 - x0, y1 - y0);
}

// Both sides move, so the size shrinks by twice the inset: width 10 with dx 2 gives x + 2 and
// width 6. Negative values grow the rectangle.
Rect RectInset(const Rect& r, double dx, double dy) {
  Rect s = StandardizeRect(r);
  return MakeRect(s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy);
}

Rect RectOffset(const Rect& r, double dx, double dy) {
  return MakeRect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

// Rounds the edges outward, not the size: x 0.5 with width 2 spans 0.5 to 2.5 and becomes 0 to 3,
// width 3. Rounding the width alone would lose the part beyond 2.
Rect RectIntegral(const Rect& r) {
  Rect s = StandardizeRect(r);
  double x0 = std::floor(s.origin.x), y0 = std::floor(s.origin.y);
  double x1 = std::ceil(s.origin.x + s.size.width), y1 = std::ceil(s.origin.y + s.size.height);
  return MakeRect(x0, y0, x1 - x0, y1 - y0);
}

Rect InsetRect(const Rect& r, const EdgeInsets& in) {
  return MakeRect(r.origin.x + in.left, r.origin.y + in.top, r.size.width - in.left - in.right,
                  r.size.height - in.top - in.bottom);
}

AffineTransform AffineIdentity() { return {}; }
AffineTransform MakeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
AffineTransform MakeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
// The sign pattern turns +x toward +y: a quarter turn is {0, 1, -1, 0, 0, 0} after Snap, which
// maps (1, 0) to (0, 1).
AffineTransform MakeRotation(double radians) {
  double c = Snap(std::cos(radians)), s = Snap(std::sin(radians));
  return {c, s, -s, c, 0, 0};
}

// This is the matrix product t1 * t2 for row vectors, so t1's translation passes through t2's
// linear part before t2's own is added. Scaling by 2 and then moving by 10 sends x = 1 to 12; the
// other order sends it to 22.
AffineTransform Concat(const AffineTransform& t1, const AffineTransform& t2) {
  return {t1.a * t2.a + t1.b * t2.c,
          t1.a * t2.b + t1.b * t2.d,
          t1.c * t2.a + t1.d * t2.c,
          t1.c * t2.b + t1.d * t2.d,
          t1.tx * t2.a + t1.ty * t2.c + t2.tx,
          t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

// The new step goes in as the first argument of Concat, so its distances are measured in t's input
// space: translating a scale of 2 by 5 gives tx = 10. Swapping the arguments would give 5. Scale
// and Rotate follow the same rule.
AffineTransform Translate(const AffineTransform& t, double tx, double ty) {
  return Concat(MakeTranslation(tx, ty), t);
}
AffineTransform Scale(const AffineTransform& t, double sx, double sy) { return Concat(MakeScale(sx, sy), t); }
AffineTransform Rotate(const AffineTransform& t, double radians) { return Concat(MakeRotation(radians), t); }

AffineTransform Invert(const AffineTransform& t) {
  double det = t.a * t.d - t.b * t.c;
  // A zero, infinite or NaN determinant would fill the result with unusable values. The caller
  // gets t back with no sign of failure, so code that depends on a true inverse must test for this
  // itself.
  if (det == 0 || !std::isfinite(det)) return t;
  AffineTransform r;
  r.a = t.d / det;
  r.b = -t.b / det;
  r.c = -t.c / det;
  r.d = t.a / det;
  // Uses the inverted linear part, so r.a to r.d must be set first. For scale 2 with tx 10, r.a is
  // 0.5 and r.tx is -5, which brings 10 back to 0.
  r.tx = -(t.tx * r.a + t.ty * r.c);
  r.ty = -(t.tx * r.b + t.ty * r.d);
  return r;
}

// The comparison is exact: a transform that returns to identity through rounded steps may differ
// in a last digit and report false.
bool IsIdentity(const AffineTransform& t) { return t == AffineTransform{}; }

Point ApplyToPoint(const Point& p, const AffineTransform& t) {
  return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

// A mirroring transform gives a negative size: MakeScale(-1, 1) turns {3, 4} into {-3, 4}. Callers
// that need positive extents have to standardise.
Size ApplyToSize(const Size& s, const AffineTransform& t) {
  return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}

// Each of the four corners is mapped, because a turn changes which one is the smallest. A quarter
// turn of {0, 0, 2, 1} gives x from -1 to 0 and y from 0 to 2, so the result is {-1, 0, 1, 2}.
Rect ApplyToRect(const Rect& r, const AffineTransform& t) {
  Rect s = StandardizeRect(r);
  Point corners[4] = {s.origin,
                      {s.origin.x + s.size.width, s.origin.y},
                      {s.origin.x, s.origin.y + s.size.height},
                      {s.origin.x + s.size.width, s.origin.y + s.size.height}};
  // The bounds start inverted and far out, so the first mapped corner of ordinary size replaces
  // them.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const Point& c : corners) {
    Point m = ApplyToPoint(c, t);
    x0 = std::min(x0, m.x);
    y0 = std::min(y0, m.y);
    x1 = std::max(x1, m.x);
    y1 = std::max(y1, m.y);
  }
  return MakeRect(x0, y0, x1 - x0, y1 - y0);
}

Transform3D Transform3DIdentity() { return {}; }

Transform3D Transform3DMakeTranslation(double tx, double ty, double tz) {
  Transform3D t;
  t.m41 = tx;
  t.m42 = ty;
  t.m43 = tz;
  return t;
}

Transform3D Transform3DMakeScale(double sx, double sy, double sz) {
  Transform3D t;
  t.m11 = sx;
  t.m22 = sy;
  t.m33 = sz;
  return t;
}

// Builds the axis-angle matrix for row vectors. About +z by a quarter turn it gives m12 = 1 and
// m21 = -1, matching MakeRotation.
Transform3D Transform3DMakeRotation(double radians, double x, double y, double z) {
  double len = std::sqrt(x * x + y * y + z * z);
  // An axis without a usable length cannot be normalised; dividing by it would spread NaN through
  // the matrix. The formulas below hold for a unit axis only.
  if (len == 0 || !std::isfinite(len)) return Transform3D{};
  x /= len;
  y /= len;
  z /= len;
  double c = Snap(std::cos(radians)), s = Snap(std::sin(radians)), k = 1 - c;
  Transform3D t;
  t.m11 = x * x * k + c;
  t.m12 = x * y * k + z * s;
  t.m13 = x * z * k - y * s;
  t.m21 = y * x * k - z * s;
  t.m22 = y * y * k + c;
  t.m23 = y * z * k + x * s;
  t.m31 = z * x * k + y * s;
  t.m32 = z * y * k - x * s;
  t.m33 = z * z * k + c;
  return t;
}

// Copies the named fields into arrays so the product can be written as a loop. Row i of a meets
// column j of b, which under the row-vector convention makes a act first.
Transform3D Transform3DConcat(const Transform3D& a, const Transform3D& b) {
  const double A[4][4] = {{a.m11, a.m12, a.m13, a.m14},
                          {a.m21, a.m22, a.m23, a.m24},
                          {a.m31, a.m32, a.m33, a.m34},
                          {a.m41, a.m42, a.m43, a.m44}};
  const double B[4][4] = {{b.m11, b.m12, b.m13, b.m14},
                          {b.m21, b.m22, b.m23, b.m24},
                          {b.m31, b.m32, b.m33, b.m34},
                          {b.m41, b.m42, b.m43, b.m44}};
  double R[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      R[i][j] = A[i][0] * B[0][j] + A[i][1] * B[1][j] + A[i][2] * B[2][j] + A[i][3] * B[3][j];
    }
  }
  // Aggregate initialisation fills the fields in declaration order, m11 to m44 row by row, so
  // reordering the struct's members would silently scramble this result.
  return {R[0][0], R[0][1], R[0][2], R[0][3], R[1][0], R[1][1], R[1][2], R[1][3],
          R[2][0], R[2][1], R[2][2], R[2][3], R[3][0], R[3][1], R[3][2], R[3][3]};
}

Transform3D Transform3DTranslate(const Transform3D& t, double tx, double ty, double tz) {
  return Transform3DConcat(Transform3DMakeTranslation(tx, ty, tz), t);
}
Transform3D Transform3DScale(const Transform3D& t, double sx, double sy, double sz) {
  return Transform3DConcat(Transform3DMakeScale(sx, sy, sz), t);
}
Transform3D Transform3DRotate(const Transform3D& t, double radians, double x, double y, double z) {
  return Transform3DConcat(Transform3DMakeRotation(radians, x, y, z), t);
}

// The 2 x 2 part goes to the upper left and the translation to the fourth row. The z row and
// column keep their identity defaults, so depth passes through unchanged.
Transform3D Transform3DMakeAffine(const AffineTransform& t) {
  Transform3D r;
  r.m11 = t.a;
  r.m12 = t.b;
  r.m21 = t.c;
  r.m22 = t.d;
  r.m41 = t.tx;
  r.m42 = t.ty;
  return r;
}

bool Transform3DIsIdentity(const Transform3D& t) { return t == Transform3D{}; }

// With z = 0 the third row contributes nothing, so m34 takes effect here only after a
// concatenation has carried it into m14 or m24. With m14 = 0.5 and the rest identity, (2, 0) has w
// = 2 and lands at (1, 0).
Point Transform3DApplyToPoint(const Point& p, const Transform3D& t) {
  double x = p.x * t.m11 + p.y * t.m21 + t.m41;
  double y = p.x * t.m12 + p.y * t.m22 + t.m42;
  double w = p.x * t.m14 + p.y * t.m24 + t.m44;
  // A point with w = 0 has no finite projection; it is returned undivided instead of as
  // infinities.
  if (w == 0) return {x, y};
  return {x / w, y / w};
}

namespace {

// "{a, b}". Built by appending: GCC 12 warns falsely (-Wrestrict) on "{" + std::string&&.
std::string Pair(const std::string& a, const std::string& b) {
  std::string text = "{";
  text.append(a).append(", ").append(b).append("}");
  return text;
}

}  // namespace

std::string PointToString(const Point& p) { return Pair(Number(p.x), Number(p.y)); }
std::string SizeToString(const Size& s) { return Pair(Number(s.width), Number(s.height)); }
std::string RectToString(const Rect& r) { return Pair(PointToString(r.origin), SizeToString(r.size)); }

}  // namespace platform
