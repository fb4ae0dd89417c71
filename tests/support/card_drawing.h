// Drawing primitives of the test card faces: rectangles, rasterised text
// runs and their ink boxes, on an R, G, B canvas with a coverage plane.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/card_fonts.h"

namespace testsupport {

struct CardRect {
  int x0, y0, x1, y1;  // inclusive; empty when x1 < x0
  bool Empty() const { return x1 < x0 || y1 < y0; }
  // True when the rectangles, each grown by `gap`, meet.
  bool Overlaps(const CardRect& o, int gap) const {
    return !(x1 + gap < o.x0 || o.x1 + gap < x0 || y1 + gap < o.y0 || o.y1 + gap < y0);
  }
};

struct CardRgb {
  int r, g, b;
};

// The box of a run's pixels of coverage `threshold` or more, the run's pen
// starting at x on `baseline`; empty (x1 < x0) when it has none.
CardRect RunInkBox(const RasterText& raster, int x, int baseline, int threshold);

// Fills the part of r inside the canvas with colour c.
void FillCanvasRect(std::vector<uint8_t>* rgb, int cols, int rows, const CardRect& r, CardRgb c);

// Draws a run in colour c over what lies below on a cols x rows canvas
// (rgb: R, G, B bytes; coverage: text ink 0..255); the glyphs' coverage
// blends the colour in, and the coverage plane keeps the most ink of any run
// at each pixel.
void DrawRasterRun(std::vector<uint8_t>* rgb, std::vector<uint8_t>* coverage, int cols, int rows,
                   const RasterText& raster, int x, int baseline, CardRgb c);

}  // namespace testsupport
