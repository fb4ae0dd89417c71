// Drawing primitives of the test card faces.
//
//   RunInkBox        the ink box of a placed run
//   FillCanvasRect   a filled rectangle
//   DrawRasterRun    an anti-aliased run blended onto a canvas

#include "tests/support/card_drawing.h"

#include <algorithm>

namespace testsupport {

// Places rasterised runs on a card canvas. A glyph cell lands at x + g.x + column and baseline +
// g.y + row, both when ink is measured and when it is blended, so a box measured beforehand
// matches the pixels drawn later. Rectangles and runs are clipped to the canvas; the ink box knows
// no canvas size and isn't.
CardRect RunInkBox(const RasterText& raster, int x, int baseline, int threshold) {
  // The minima start high and the maxima at -1, so a run with no pixel at the threshold returns x1
  // < x0.
  CardRect b{1 << 30, 1 << 30, -1, -1};
  for (const PlacedGlyph& g : raster.glyphs) {
    for (int r = 0; r < g.rows; ++r) {
      for (int c = 0; c < g.cols; ++c) {
        if (g.coverage[static_cast<size_t>(r) * g.cols + c] < threshold) continue;
        const int px = x + g.x + c, py = baseline + g.y + r;
        b.x0 = std::min(b.x0, px);
        b.x1 = std::max(b.x1, px);
        b.y0 = std::min(b.y0, py);
        b.y1 = std::max(b.y1, py);
      }
    }
  }
  return b;
}

void FillCanvasRect(std::vector<uint8_t>* rgb, int cols, int rows, const CardRect& r, CardRgb c) {
  // Both edges are inclusive, and an empty rectangle gives an empty loop.
  for (int y = std::max(0, r.y0); y <= std::min(rows - 1, r.y1); ++y) {
    for (int x = std::max(0, r.x0); x <= std::min(cols - 1, r.x1); ++x) {
      uint8_t* p = &(*rgb)[(static_cast<size_t>(y) * cols + x) * 3];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
    }
  }
}

void DrawRasterRun(std::vector<uint8_t>* rgb, std::vector<uint8_t>* coverage, int cols, int rows,
                   const RasterText& raster, int x, int baseline, CardRgb colour) {
  for (const PlacedGlyph& g : raster.glyphs) {
    for (int r = 0; r < g.rows; ++r) {
      const int y = baseline + g.y + r;
      if (y < 0 || y >= rows) continue;
      for (int c = 0; c < g.cols; ++c) {
        const int px = x + g.x + c;
        if (px < 0 || px >= cols) continue;
        const int a = g.coverage[static_cast<size_t>(r) * g.cols + c];
        if (a == 0) continue;
        const size_t i = static_cast<size_t>(y) * cols + px;
        uint8_t* p = &(*rgb)[i * 3];
        // Adding 127 rounds the weighted mean: black at a = 128 over 255 gives 32512 / 255 = 127,
        // and a = 255 gives the colour exactly.
        p[0] = static_cast<uint8_t>((p[0] * (255 - a) + colour.r * a + 127) / 255);
        p[1] = static_cast<uint8_t>((p[1] * (255 - a) + colour.g * a + 127) / 255);
        p[2] = static_cast<uint8_t>((p[2] * (255 - a) + colour.b * a + 127) / 255);
        (*coverage)[i] = std::max<uint8_t>((*coverage)[i], static_cast<uint8_t>(a));
      }
    }
  }
}

}  // namespace testsupport
