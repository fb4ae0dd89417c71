// Anti-aliased scan conversion: polygons in device space (pixels, y up) to a
// coverage mask, and painting a mask into a drawing context with a colour.
//
// Coverage is exact across each pixel's width and sampled on 5 rows a pixel.
#pragma once

#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/color.h"
#include "platform/foundation/geometry.h"

namespace platform {

enum class FillRule { kNonZero, kEvenOdd };

using Polygon = std::vector<Point>;

struct CoverageMask {
  int x0 = 0, y0 = 0;  // device pixel of cov[0] (y up)
  int width = 0, height = 0;
  std::vector<float> cov;  // row by row from y0 up, 0..1
  bool empty() const { return width <= 0 || height <= 0; }
  float at(int x, int y) const { return cov[static_cast<size_t>(y - y0) * width + (x - x0)]; }
};

// The coverage of the polygons (closed implicitly) inside `clip` (device).
CoverageMask Rasterize(const std::vector<Polygon>& polygons, FillRule rule, const Rect& clip);

// Paints `color` through the mask into the context, source-over, inside its
// clip. A pattern colour tiles its image from the user-space origin of the
// context's current transform, rows running toward user +y.
void PaintCoverage(BitmapContext& ctx, const CoverageMask& mask, const Color& color);

}  // namespace platform
