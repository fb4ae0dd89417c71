// Paths: lines, curves, rectangles, rounded rectangles, ellipses and arcs in
// user space, filled and stroked anti-aliased through a drawing context's
// current transform and clip.
#pragma once

#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/color.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/raster.h"

namespace platform {

class Path {
 public:
  void moveTo(const Point& p);
  void lineTo(const Point& p);  // a moveTo when the path is empty
  void quadTo(const Point& control, const Point& p);
  void curveTo(const Point& control1, const Point& control2, const Point& p);
  void closePath();
  void addRect(const Rect& rect);
  // A rectangle with corners rounded by `radius` (at most half the shorter side).
  void addRoundedRect(const Rect& rect, double radius);
  void addEllipseInRect(const Rect& rect);
  // An arc about `center` from `startAngle` to `endAngle` (radians; positive
  // turns from +x toward +y), joined to the current point by a line.
  void addArc(const Point& center, double radius, double startAngle, double endAngle, bool clockwise);
  void addPath(const Path& other);

  bool isEmpty() const { return elements_.empty(); }
  Point currentPoint() const { return current_; }
  // The bounding box of the points and control points.
  Rect boundingBox() const;
  // The path through `t`.
  Path transformed(const AffineTransform& t) const;

  // The subpaths as polygons after mapping through `t`, curves cut so that no
  // chord strays more than `tolerance` from the curve. `closed` receives for
  // each polygon whether it was closed.
  std::vector<Polygon> flatten(const AffineTransform& t, double tolerance, std::vector<bool>* closed = nullptr) const;

 private:
  enum class Op { kMove, kLine, kQuad, kCubic, kClose };
  struct Element {
    Op op;
    Point p[3];
  };
  std::vector<Element> elements_;
  Point current_;
  Point start_;
};

// Fills the path with `color` through ctx's transform and clip.
void FillPath(BitmapContext& ctx, const Path& path, const Color& color, FillRule rule = FillRule::kNonZero);
// Strokes the path's outline `lineWidth` wide (user units; butt caps, round
// joins).
void StrokePath(BitmapContext& ctx, const Path& path, const Color& color, double lineWidth);

}  // namespace platform
