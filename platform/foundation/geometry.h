// Geometry: points, sizes, rectangles, edge insets, affine transforms and
// 3-D layer transforms, with the platform's conventions.
//
// Affine transforms map (x, y) to (a x + c y + tx, b x + d y + ty).
// Composition order: Concat(t1, t2) applies t1 first, then t2. The
// "modify" forms Translate/Scale/Rotate(t, ...) put the new step BEFORE t
// (the new step applies to points first), as a drawing context's current
// transform does. A positive angle turns from +x toward +y.
#pragma once

#include <string>

namespace platform {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;
  bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
  double top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const EdgeInsets&) const = default;
};

inline Point MakePoint(double x, double y) { return {x, y}; }
inline Size MakeSize(double w, double h) { return {w, h}; }
inline Rect MakeRect(double x, double y, double w, double h) { return {{x, y}, {w, h}}; }
inline EdgeInsets MakeEdgeInsets(double top, double left, double bottom, double right) {
  return {top, left, bottom, right};
}

// Rectangle helpers. Rectangles with a negative size are read as standardised
// (origin at the smaller corner).
Rect StandardizeRect(const Rect& r);
double RectMinX(const Rect& r);
double RectMinY(const Rect& r);
double RectMaxX(const Rect& r);
double RectMaxY(const Rect& r);
double RectMidX(const Rect& r);
double RectMidY(const Rect& r);
bool RectIsEmpty(const Rect& r);  // zero or negative area
bool RectContainsPoint(const Rect& r, const Point& p);  // min edges inside, max edges outside
Rect RectIntersection(const Rect& a, const Rect& b);     // empty rect at origin 0 when disjoint
Rect RectUnion(const Rect& a, const Rect& b);
Rect RectInset(const Rect& r, double dx, double dy);
Rect RectOffset(const Rect& r, double dx, double dy);
Rect RectIntegral(const Rect& r);  // smallest integral rect holding r
Rect InsetRect(const Rect& r, const EdgeInsets& insets);  // the rect shrunk by the insets

struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const AffineTransform&) const = default;
};

AffineTransform AffineIdentity();
AffineTransform MakeTranslation(double tx, double ty);
AffineTransform MakeScale(double sx, double sy);
AffineTransform MakeRotation(double radians);
AffineTransform Concat(const AffineTransform& t1, const AffineTransform& t2);  // t1, then t2
AffineTransform Translate(const AffineTransform& t, double tx, double ty);     // translation, then t
AffineTransform Scale(const AffineTransform& t, double sx, double sy);         // scale, then t
AffineTransform Rotate(const AffineTransform& t, double radians);              // rotation, then t
// The inverse; t itself when it is not invertible.
AffineTransform Invert(const AffineTransform& t);
bool IsIdentity(const AffineTransform& t);
Point ApplyToPoint(const Point& p, const AffineTransform& t);
Size ApplyToSize(const Size& s, const AffineTransform& t);  // linear part only
Rect ApplyToRect(const Rect& r, const AffineTransform& t);  // bounding box of the mapped corners

// A 4 x 4 layer transform, row-vector convention: a point (x, y, z, 1) is
// multiplied on the left, so m41..m43 are the translation and m34 gives
// perspective (typically -1 / eye distance).
struct Transform3D {
  double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
  double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
  double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
  double m41 = 0, m42 = 0, m43 = 0, m44 = 1;
  bool operator==(const Transform3D&) const = default;
};

Transform3D Transform3DIdentity();
Transform3D Transform3DMakeTranslation(double tx, double ty, double tz);
Transform3D Transform3DMakeScale(double sx, double sy, double sz);
// Rotation by `radians` about the axis (x, y, z); identity for a zero axis.
Transform3D Transform3DMakeRotation(double radians, double x, double y, double z);
Transform3D Transform3DConcat(const Transform3D& a, const Transform3D& b);  // a, then b
Transform3D Transform3DTranslate(const Transform3D& t, double tx, double ty, double tz);
Transform3D Transform3DScale(const Transform3D& t, double sx, double sy, double sz);
Transform3D Transform3DRotate(const Transform3D& t, double radians, double x, double y, double z);
Transform3D Transform3DMakeAffine(const AffineTransform& t);
bool Transform3DIsIdentity(const Transform3D& t);
// Maps (x, y, 0) and divides by w: the point as it appears after perspective.
Point Transform3DApplyToPoint(const Point& p, const Transform3D& t);

// Texts in the platform's form: "{1, 2}", "{3, 4}", "{{1, 2}, {3, 4}}".
std::string PointToString(const Point& p);
std::string SizeToString(const Size& s);
std::string RectToString(const Rect& r);

}  // namespace platform
