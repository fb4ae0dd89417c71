// Scan conversion.
//
//   Rasterize      polygons -> coverage mask (non-zero or even-odd)
//   PaintCoverage  mask -> pixels, with a plain or pattern colour
//
// Notes:
//  1. Each pixel row is cut by 5 sample lines; on each line the inside spans
//     are found from the edge crossings and their exact horizontal overlap
//     with every pixel is added, so near-vertical edges are smooth and
//     near-horizontal ones have 5 levels.
#include "platform/foundation/raster.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Turns polygons in device pixels into a mask of coverage from 0 to 1, and blends a colour through
// such a mask. Rasterize gathers the non-horizontal edges sorted by y0; on each sample line it
// sorts the crossings by x and sums their directions from left to right to find the inside spans.
// PaintCoverage works from the finished mask and the context, weighting each pixel's colour by its
// coverage before blending.
constexpr int kSubRows = 5;

// Stored with y0 < y1 whichever way the polygon ran; dir is +1 when it ran toward larger y.
struct Edge {
  double x0, y0, x1, y1;
  int dir;  // +1 upward, -1 downward
};

struct Crossing {
  double x;
  int dir;
  bool operator<(const Crossing& o) const { return x < o.x; }
};

uint8_t ToByte(double v) {
  // Written as a negated test so that NaN also gives 0. Below, 0.5 becomes 128.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<uint8_t>(v * 255 + 0.5);
}

}  // namespace

CoverageMask Rasterize(const std::vector<Polygon>& polygons, FillRule rule, const Rect& clip) {
  CoverageMask mask;
  std::vector<Edge> edges;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Polygon& poly : polygons) {
    size_t n = poly.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      const Point& a = poly[i];
      const Point& b = poly[(i + 1) % n];
      // One non-finite coordinate empties the whole result, since such bounds cannot be turned
      // into pixel indices.
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return mask;
      minX = std::min({minX, a.x}), maxX = std::max({maxX, a.x});
      minY = std::min({minY, a.y}), maxY = std::max({maxY, a.y});
      // A horizontal edge would divide by zero when crossings are computed; its points have
      // already counted toward the bounds.
      if (a.y == b.y) continue;
      if (a.y < b.y) {
        edges.push_back({a.x, a.y, b.x, b.y, 1});
      } else {
        edges.push_back({b.x, b.y, a.x, a.y, -1});
      }
    }
  }
  if (edges.empty()) return mask;
  Rect box = RectIntersection(MakeRect(minX, minY, maxX - minX, maxY - minY), clip);
  if (RectIsEmpty(box)) return mask;
  mask.x0 = static_cast<int>(std::floor(RectMinX(box)));
  mask.y0 = static_cast<int>(std::floor(RectMinY(box)));
  int x1 = static_cast<int>(std::ceil(RectMaxX(box)));
  int y1 = static_cast<int>(std::ceil(RectMaxY(box)));
  mask.width = x1 - mask.x0;
  mask.height = y1 - mask.y0;
  mask.cov.assign(static_cast<size_t>(mask.width) * mask.height, 0.f);
  // Kept fractional, so a clip starting at 2.5 gives pixel 2 half coverage. These limits also hold
  // the spans inside the row buffer.
  const double clipX0 = std::max(RectMinX(clip), static_cast<double>(mask.x0));
  const double clipX1 = std::min(RectMaxX(clip), static_cast<double>(x1));

  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::vector<Crossing> xs;
  std::vector<double> row(static_cast<size_t>(mask.width) + 1);
  for (int py = mask.y0; py < y1; ++py) {
    std::fill(row.begin(), row.end(), 0.0);
    bool any = false;
    for (int k = 0; k < kSubRows; ++k) {
      double y = py + (k + 0.5) / kSubRows;
      if (y < RectMinY(clip) || y >= RectMaxY(clip)) continue;
      xs.clear();
      for (const Edge& e : edges) {
        // Edges are sorted by y0, so no later one can reach this line. An edge covers y0 <= y <
        // y1, so a vertex joining two edges end to end counts once.
        if (e.y0 > y) break;
        if (y >= e.y1) continue;
        double t = (y - e.y0) / (e.y1 - e.y0);
        xs.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
      }
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end());
      int winding = 0;
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        winding += xs[i].dir;
        // Two overlapping squares wound alike give windings 1, 2, 1: non-zero fills all three
        // spans, even-odd leaves out the middle one.
        bool inside = rule == FillRule::kNonZero ? winding != 0 : (winding & 1) != 0;
        if (!inside) continue;
        double a = std::max(xs[i].x, clipX0), b = std::min(xs[i + 1].x, clipX1);
        if (b <= a) continue;
        any = true;
        // Exact overlap of [a, b) with each pixel.
        int ia = static_cast<int>(std::floor(a)), ib = static_cast<int>(std::floor(b));
        const double w = 1.0 / kSubRows;
        if (ia == ib) {
          row[ia - mask.x0] += (b - a) * w;
          continue;
        }
        // For a = 2.25 and b = 4.5, pixels 2, 3 and 4 gain 0.15, 0.2 and 0.1.
        row[ia - mask.x0] += (ia + 1 - a) * w;
        for (int x = ia + 1; x < ib; ++x) row[x - mask.x0] += w;
        // When b lies on x1, pixel ib is outside the mask and its overlap is zero.
        if (ib < x1) row[ib - mask.x0] += (b - ib) * w;
      }
    }
    if (!any) continue;
    float* out = &mask.cov[static_cast<size_t>(py - mask.y0) * mask.width];
    // Rounding in the sums could pass 1 slightly, hence the cap.
    for (int x = 0; x < mask.width; ++x) out[x] = static_cast<float>(std::min(1.0, row[x]));
  }
  return mask;
}

void PaintCoverage(BitmapContext& ctx, const CoverageMask& mask, const Color& color) {
  if (mask.empty()) return;
  Rect clip = ctx.deviceClip();
  double alpha = std::clamp(color.alpha, 0.0, 1.0);
  const Image* pattern = color.pattern.get();
  AffineTransform toUser = Invert(ctx.ctm());
  const double base[4] = {ToByte(color.red) * 1.0, ToByte(color.green) * 1.0, ToByte(color.blue) * 1.0, 255.0};
  for (int y = mask.y0; y < mask.y0 + mask.height; ++y) {
    // The mask may reach past the bitmap, and a pixel is painted only if its centre lies inside
    // the clip.
    if (y < 0 || y >= ctx.height() || y + 0.5 < RectMinY(clip) || y + 0.5 >= RectMaxY(clip)) continue;
    for (int x = mask.x0; x < mask.x0 + mask.width; ++x) {
      if (x < 0 || x >= ctx.width() || x + 0.5 < RectMinX(clip) || x + 0.5 >= RectMaxX(clip)) continue;
      double c = mask.at(x, y) * alpha;
      if (c <= 0) continue;
      double src[4];
      if (pattern) {
        // The pattern's pixel under this device pixel, tiled from the user origin.
        Point u = ApplyToPoint({x + 0.5, y + 0.5}, toUser);
        const PixelBuffer& bits = pattern->bitmap();
        double s = pattern->scale();
        long px = static_cast<long>(std::floor(u.x * s)) % bits.width;
        long py = static_cast<long>(std::floor(u.y * s)) % bits.height;
        // The remainder keeps its sign, so -3 in a pattern 8 wide becomes 5 and the tiling
        // continues across the origin.
        if (px < 0) px += bits.width;
        if (py < 0) py += bits.height;
        uint8_t rgba[4];
        ReadPixelRGBA(bits.row(static_cast<int>(py)) + px * BytesPerPixel(bits.format), bits.format, rgba);
        double a = rgba[3] / 255.0 * c;
        src[0] = rgba[0] * a, src[1] = rgba[1] * a, src[2] = rgba[2] * a, src[3] = 255 * a;
      } else {
        // Colour is premultiplied: full red at c = 0.25 gives 63.75 for both red and alpha.
        for (int i = 0; i < 3; ++i) src[i] = base[i] * c;
        src[3] = 255 * c;
      }
      ctx.blendDevicePixel(x, y, src);
    }
  }
}

}  // namespace platform
