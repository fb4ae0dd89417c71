// Paths and their filling and stroking.
//
// Notes:
//  1. Strokes become one polygon a segment plus a disc at each joint, all
//     wound the same way, so the non-zero rule unites them without seams.
#include "platform/foundation/path.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Records drawing calls as elements in user space and turns them into painted shapes. The calls
// append elements and keep current_ and start_ in step, and drawing on an empty path first stores
// a move, so flatten can append to its latest polygon without a check. flatten maps the elements
// through a transform and cuts curves into chords. FillPath flattens straight into device space;
// StrokePath flattens in user space, builds shapes around the segments and maps those. Both end in
// Rasterize and PaintCoverage.
void Path::moveTo(const Point& p) {
  elements_.push_back({Op::kMove, {p, {}, {}}});
  current_ = start_ = p;
}

void Path::lineTo(const Point& p) {
  if (elements_.empty()) return moveTo(p);
  elements_.push_back({Op::kLine, {p, {}, {}}});
  current_ = p;
}

void Path::quadTo(const Point& c, const Point& p) {
  // Without a move, flatten would have no polygon to add to, so the curve starts from current_.
  if (elements_.empty()) moveTo(current_);
  elements_.push_back({Op::kQuad, {c, p, {}}});
  current_ = p;
}

void Path::curveTo(const Point& c1, const Point& c2, const Point& p) {
  if (elements_.empty()) moveTo(current_);
  elements_.push_back({Op::kCubic, {c1, c2, p}});
  current_ = p;
}

void Path::closePath() {
  if (elements_.empty() || elements_.back().op == Op::kClose) return;
  elements_.push_back({Op::kClose, {}});
  current_ = start_;
}

// The corners run from +x toward +y, as in addRoundedRect and addEllipseInRect, so overlapping
// shapes in one path add up under the non-zero rule instead of cancelling.
void Path::addRect(const Rect& rect) {
  Rect r = StandardizeRect(rect);
  moveTo(r.origin);
  lineTo({RectMaxX(r), RectMinY(r)});
  lineTo({RectMaxX(r), RectMaxY(r)});
  lineTo({RectMinX(r), RectMaxY(r)});
  closePath();
}

void Path::addRoundedRect(const Rect& rect, double radius) {
  Rect r = StandardizeRect(rect);
  // A 100 by 40 rectangle with radius 30 gets k = 20, which turns its short sides into half
  // circles.
  double k = std::clamp(radius, 0.0, std::min(r.size.width, r.size.height) / 2);
  if (k <= 0) return addRect(r);
  const double c = 0.5522847498 * k;  // cubic approximation of a quarter circle
  double x0 = RectMinX(r), x1 = RectMaxX(r), y0 = RectMinY(r), y1 = RectMaxY(r);
  moveTo({x0 + k, y0});
  lineTo({x1 - k, y0});
  curveTo({x1 - k + c, y0}, {x1, y0 + k - c}, {x1, y0 + k});
  lineTo({x1, y1 - k});
  curveTo({x1, y1 - k + c}, {x1 - k + c, y1}, {x1 - k, y1});
  lineTo({x0 + k, y1});
  curveTo({x0 + k - c, y1}, {x0, y1 - k + c}, {x0, y1 - k});
  lineTo({x0, y0 + k});
  curveTo({x0, y0 + k - c}, {x0 + k - c, y0}, {x0 + k, y0});
  closePath();
}

void Path::addEllipseInRect(const Rect& rect) {
  Rect r = StandardizeRect(rect);
  double rx = r.size.width / 2, ry = r.size.height / 2;
  double cx = RectMidX(r), cy = RectMidY(r);
  const double k = 0.5522847498;
  moveTo({cx + rx, cy});
  curveTo({cx + rx, cy + ry * k}, {cx + rx * k, cy + ry}, {cx, cy + ry});
  curveTo({cx - rx * k, cy + ry}, {cx - rx, cy + ry * k}, {cx - rx, cy});
  curveTo({cx - rx, cy - ry * k}, {cx - rx * k, cy - ry}, {cx, cy - ry});
  curveTo({cx + rx * k, cy - ry}, {cx + rx, cy - ry * k}, {cx + rx, cy});
  closePath();
}

void Path::addArc(const Point& center, double radius, double a0, double a1, bool clockwise) {
  // "Clockwise" in a y-down space turns toward decreasing angles.
  double sweep = a1 - a0;
  // From 0 to pi/2 the sweep is pi/2; clockwise it must not be positive and becomes -3pi/2. A
  // sweep that already has the right sign is kept.
  if (clockwise) {
    while (sweep > 0) sweep -= 2 * M_PI;
  } else {
    while (sweep < 0) sweep += 2 * M_PI;
  }
  // Each cubic spans at most a quarter turn, so 2 radians become two steps of 1. A zero sweep
  // still takes one step, which keeps the division below valid.
  int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 2))));
  double step = sweep / steps;
  Point first{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
  if (elements_.empty()) moveTo(first); else lineTo(first);
  for (int i = 0; i < steps; ++i) {
    double s = a0 + step * i, e = s + step;
    // A quarter turn gives 0.5523, the constant used for rounded corners. k is negative when step
    // is, so the control points below serve both directions.
    double k = 4.0 / 3 * std::tan((e - s) / 4);
    Point p0{center.x + radius * std::cos(s), center.y + radius * std::sin(s)};
    Point p3{center.x + radius * std::cos(e), center.y + radius * std::sin(e)};
    Point c1{p0.x - k * radius * std::sin(s), p0.y + k * radius * std::cos(s)};
    Point c2{p3.x + k * radius * std::sin(e), p3.y - k * radius * std::cos(e)};
    curveTo(c1, c2, p3);
  }
}

void Path::addPath(const Path& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  current_ = other.current_;
  start_ = other.start_;
}

Rect Path::boundingBox() const {
  if (elements_.empty()) return {};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Element& e : elements_) {
    // Counts only the points the op uses; the unused slots of p would otherwise stretch the box.
    int n = e.op == Op::kClose ? 0 : e.op == Op::kQuad ? 2 : e.op == Op::kCubic ? 3 : 1;
    for (int i = 0; i < n; ++i) {
      x0 = std::min(x0, e.p[i].x), x1 = std::max(x1, e.p[i].x);
      y0 = std::min(y0, e.p[i].y), y1 = std::max(y1, e.p[i].y);
    }
  }
  return MakeRect(x0, y0, x1 - x0, y1 - y0);
}

Path Path::transformed(const AffineTransform& t) const {
  Path out = *this;
  for (Element& e : out.elements_) {
    for (Point& p : e.p) p = ApplyToPoint(p, t);
  }
  out.current_ = ApplyToPoint(current_, t);
  out.start_ = ApplyToPoint(start_, t);
  return out;
}

std::vector<Polygon> Path::flatten(const AffineTransform& t, double tolerance, std::vector<bool>* closed) const {
  std::vector<Polygon> out;
  std::vector<bool> shut;
  Point last;
  // A chord's error falls with the square of the chord count, hence the square root: length 80 at
  // tolerance 0.2 gives 20 chords. The floor on tolerance avoids dividing by zero.
  auto segments = [&](double length) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(length / std::max(tolerance, 1e-3)))), 1, 256);
  };
  for (const Element& e : elements_) {
    switch (e.op) {
      case Op::kMove:
        out.push_back({ApplyToPoint(e.p[0], t)});
        shut.push_back(false);
        last = out.back().back();
        break;
      case Op::kLine:
        last = ApplyToPoint(e.p[0], t);
        out.back().push_back(last);
        break;
      case Op::kQuad: {
        Point p0 = last, c = ApplyToPoint(e.p[0], t), p1 = ApplyToPoint(e.p[1], t);
        double len = std::hypot(c.x - p0.x, c.y - p0.y) + std::hypot(p1.x - c.x, p1.y - c.y);
        int n = segments(len);
        // Starts at 1 because p0 is already in the polygon; i = n lands on p1.
        for (int i = 1; i <= n; ++i) {
          double s = static_cast<double>(i) / n, u = 1 - s;
          out.back().push_back({u * u * p0.x + 2 * u * s * c.x + s * s * p1.x, u * u * p0.y + 2 * u * s * c.y + s * s * p1.y});
        }
        last = p1;
        break;
      }
      case Op::kCubic: {
        Point p0 = last, c1 = ApplyToPoint(e.p[0], t), c2 = ApplyToPoint(e.p[1], t), p1 = ApplyToPoint(e.p[2], t);
        double len = std::hypot(c1.x - p0.x, c1.y - p0.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                     std::hypot(p1.x - c2.x, p1.y - c2.y);
        int n = segments(len);
        for (int i = 1; i <= n; ++i) {
          double s = static_cast<double>(i) / n, u = 1 - s;
          double a = u * u * u, b = 3 * u * u * s, c = 3 * u * s * s, d = s * s * s;
          out.back().push_back({a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y});
        }
        last = p1;
        break;
      }
      case Op::kClose:
        // Closing sets a flag and does not repeat the first point, so StrokePath has to add the
        // last side itself.
        shut.back() = true;
        last = out.back().front();
        // A later drawing op without a move starts from the closing point.
        out.push_back({last});
        shut.push_back(false);
        break;
    }
  }
  // Drop the empty starts a close leaves behind.
  std::vector<Polygon> kept;
  std::vector<bool> keptShut;
  for (size_t i = 0; i < out.size(); ++i) {
    // A lone move is dropped too. The flags are filtered in the same pass so that an index means
    // the same polygon in both lists.
    if (out[i].size() < 2) continue;
    kept.push_back(std::move(out[i]));
    keptShut.push_back(shut[i]);
  }
  if (closed) *closed = keptShut;
  return kept;
}

namespace {

double SignedArea(const Polygon& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// A mirroring transform flips the winding. Overlapping shapes wound +1 and -1 would sum to 0 and
// leave a hole in the stroke, so negative areas are reversed.
void Orient(Polygon& p) {
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}

// The scale the transform applies to lengths (its geometric mean).
double LengthScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

}  // namespace

void FillPath(BitmapContext& ctx, const Path& path, const Color& color, FillRule rule) {
  if (path.isEmpty() || color.alpha <= 0) return;
  // The tolerance is in device pixels because flatten maps first. Open subpaths need no flag, as
  // Rasterize joins each last point to the first.
  std::vector<Polygon> polys = path.flatten(ctx.ctm(), 0.2);
  PaintCoverage(ctx, Rasterize(polys, rule, ctx.deviceClip()), color);
}

void StrokePath(BitmapContext& ctx, const Path& path, const Color& color, double lineWidth) {
  if (path.isEmpty() || color.alpha <= 0 || !(lineWidth > 0)) return;
  // The flattening below divides 0.2 by the scale to keep the error near 0.2 device pixels: at
  // scale 2 it asks for 0.1 user units. The 1e-6 floor covers a transform that collapses areas to
  // zero.
  std::vector<bool> closed;
  // Stroke in user space (so widths follow the transform), then map.
  std::vector<Polygon> lines = path.flatten(AffineIdentity(), 0.2 / std::max(LengthScale(ctx.ctm()), 1e-6), &closed);
  const double h = lineWidth / 2;
  const AffineTransform& t = ctx.ctm();
  std::vector<Polygon> shapes;
  auto addJoint = [&](const Point& c) {
    Polygon disc;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      double a = 2 * M_PI * i / n;
      disc.push_back(ApplyToPoint({c.x + h * std::cos(a), c.y + h * std::sin(a)}, t));
    }
    Orient(disc);
    shapes.push_back(std::move(disc));
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    Polygon pts = lines[k];
    // Adds the closing side, unless the points already return to the start.
    if (closed[k] && pts.front() != pts.back()) pts.push_back(pts.front());
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Point a = pts[i], b = pts[i + 1];
      double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      // A segment without length has no direction, and the normal would divide by zero.
      if (len == 0) continue;
      // The normal is h long: (0,0) to (10,0) at width 4 gives (0,2), so the quad spans y = -2 to
      // 2 and stops flush at both ends.
      double nx = -dy / len * h, ny = dx / len * h;
      Polygon quad = {ApplyToPoint({a.x + nx, a.y + ny}, t), ApplyToPoint({b.x + nx, b.y + ny}, t),
                      ApplyToPoint({b.x - nx, b.y - ny}, t), ApplyToPoint({a.x - nx, a.y - ny}, t)};
      Orient(quad);
      shapes.push_back(std::move(quad));
      // An open line gets joints only between segments; a closed one also where its last segment
      // meets the first.
      bool inner = i + 2 < pts.size() || closed[k];
      if (inner && lineWidth * LengthScale(t) > 1.5) addJoint(b);
    }
  }
  // One mask painted once keeps a translucent colour from darkening where quads and discs overlap.
  PaintCoverage(ctx, Rasterize(shapes, FillRule::kNonZero, ctx.deviceClip()), color);
}

}  // namespace platform
