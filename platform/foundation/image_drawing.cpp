/*
 * Draws images into a y-down context and works out the rect an image takes for a content mode. A
 * plain image goes straight to DrawUpright, which stretches it over the rect. A resizable image is
 * split by its cap insets into a 3 x 3 grid of source cells and matching destination cells.
 * DrawPart stretches a cell, while TilePart repeats it at its own size by calling DrawPart for
 * each tile. Source edges stay in points until DrawPart turns them into pixels, and no state is
 * kept between calls.
 */
#include "platform/foundation/image_drawing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Draws the whole image, orientation applied, into `rect` (y down).
void DrawUpright(BitmapContext& ctx, const Image* image, const Rect& rect) {
  // The origin moves to the rect's bottom left and y is flipped, so the orientation transform and
  // drawImage work in a y-up space. `draw` is the size to draw at before that transform turns it,
  // so it must be read after the call.
  ctx.saveGState();
  ctx.translateCTM(rect.origin.x, rect.origin.y + rect.size.height);
  ctx.scaleCTM(1, -1);
  Size draw;
  ctx.concatCTM(OrientationTransform(image->orientation(), rect.size.width, rect.size.height, &draw));
  ctx.drawImage(MakeRect(0, 0, draw.width, draw.height), image);
  ctx.restoreGState();
}

// Draws the part [sx0, sx1) x [sy0, sy1) of the image (points) into `dst`,
// from a copy of just that part so that sampling never reaches its neighbours.
void DrawPart(BitmapContext& ctx, const Image* image, double sx0, double sy0, double sx1, double sy1, const Rect& dst) {
  // Zero insets give cells without width or height, which end here.
  if (sx1 <= sx0 || sy1 <= sy0 || RectIsEmpty(dst)) return;
  const PixelBuffer& src = image->bitmap();
  double k = image->scale();
  // Cells that share an edge round it alike, so no pixel is lost or drawn twice: 10.25 points at
  // scale 2 is 20.5, which rounds to 21 for both.
  int x0 = std::clamp(static_cast<int>(std::lround(sx0 * k)), 0, src.width);
  int x1 = std::clamp(static_cast<int>(std::lround(sx1 * k)), 0, src.width);
  int y0 = std::clamp(static_cast<int>(std::lround(sy0 * k)), 0, src.height);
  int y1 = std::clamp(static_cast<int>(std::lround(sy1 * k)), 0, src.height);
  if (x1 <= x0 || y1 <= y0) return;
  PixelBuffer part = PixelBuffer::MakeUninitialised(x1 - x0, y1 - y0, src.format);
  const size_t bpp = static_cast<size_t>(BytesPerPixel(src.format));
  for (int y = y0; y < y1; ++y) {
    std::copy(src.row(y) + x0 * bpp, src.row(y) + x1 * bpp, part.row(y - y0));
  }
  ImageRef piece = Image::Make(std::move(part), k);
  if (piece) DrawUpright(ctx, piece.get(), dst);
}

// Fills `dst` with copies of the part at its own size, from dst's top left.
void TilePart(BitmapContext& ctx, const Image* image, double sx0, double sy0, double sx1, double sy1, const Rect& dst) {
  double w = sx1 - sx0, h = sy1 - sy0;
  if (w <= 0 || h <= 0 || RectIsEmpty(dst)) return;
  // A tile that would pass the far edge is cut, not squeezed, with its source cut by the same
  // amount: a 10 wide part fills 25 as 10, 10 and 5. The 1e-9 keeps rounding in the sums from
  // adding a sliver.
  for (double y = RectMinY(dst); y < RectMaxY(dst) - 1e-9; y += h) {
    for (double x = RectMinX(dst); x < RectMaxX(dst) - 1e-9; x += w) {
      Rect piece = MakeRect(x, y, std::min(w, RectMaxX(dst) - x), std::min(h, RectMaxY(dst) - y));
      DrawPart(ctx, image, sx0, sy0, sx0 + piece.size.width, sy0 + piece.size.height, piece);
    }
  }
}

}  // namespace

void DrawImageInRect(BitmapContext& ctx, const Image* image, const Rect& rect) {
  if (!image) return;
  Rect r = StandardizeRect(rect);
  if (RectIsEmpty(r)) return;
  if (!image->isResizable()) return DrawUpright(ctx, image, r);
  Size s = image->size();
  EdgeInsets in = image->capInsets();
  // Caps never overlap: shrink them in proportion when the rect is small.
  double l = in.left, rt = in.right, t = in.top, b = in.bottom;
  // Caps of 10 and 10 in a rect 12 wide give 12 / 20 = 0.6, so each is drawn 6 wide and the middle
  // column vanishes.
  double kx = l + rt > r.size.width && l + rt > 0 ? r.size.width / (l + rt) : 1;
  double ky = t + b > r.size.height && t + b > 0 ? r.size.height / (t + b) : 1;
  double xs[4] = {0, in.left, s.width - in.right, s.width};
  double ys[4] = {0, in.top, s.height - in.bottom, s.height};
  // Caps wider than the image meet in its middle.
  if (xs[1] > xs[2]) xs[1] = xs[2] = std::clamp(in.left * s.width / (in.left + in.right), 0.0, s.width);
  // Caps of 30 and 10 on a height of 20 meet at 30 x 20 / 40 = 15.
  if (ys[1] > ys[2]) ys[1] = ys[2] = std::clamp(in.top * s.height / (in.top + in.bottom), 0.0, s.height);
  double xd[4] = {RectMinX(r), RectMinX(r) + l * kx, RectMaxX(r) - rt * kx, RectMaxX(r)};
  double yd[4] = {RectMinY(r), RectMinY(r) + t * ky, RectMaxY(r) - b * ky, RectMaxY(r)};
  bool tile = image->resizingMode() == 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect dst = MakeRect(xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]);
      // Corners are stretched even in tile mode, because a shrunken corner must show its whole
      // source and a tile would be cut.
      bool corner = i != 1 && j != 1;
      if (tile && !corner) {
        TilePart(ctx, image, xs[i], ys[j], xs[i + 1], ys[j + 1], dst);
      } else {
        DrawPart(ctx, image, xs[i], ys[j], xs[i + 1], ys[j + 1], dst);
      }
    }
  }
}

Rect ImageRectForContentMode(const Size& size, const Rect& b, int mode) {
  double w = size.width, h = size.height;
  if (w <= 0 || h <= 0) return b;
  switch (mode) {
    case 1:
    case 2: {
      // A 100 x 50 image in 200 x 200 fits with k = 2, as 200 x 100, and fills with k = 4, as 400
      // x 200 starting 100 left of the bounds.
      double k = mode == 1 ? std::min(b.size.width / w, b.size.height / h) : std::max(b.size.width / w, b.size.height / h);
      return MakeRect(RectMidX(b) - w * k / 2, RectMidY(b) - h * k / 2, w * k, h * k);
    }
    case 4: return MakeRect(RectMidX(b) - w / 2, RectMidY(b) - h / 2, w, h);
    case 5: return MakeRect(RectMidX(b) - w / 2, RectMinY(b), w, h);
    case 6: return MakeRect(RectMidX(b) - w / 2, RectMaxY(b) - h, w, h);
    case 7: return MakeRect(RectMinX(b), RectMidY(b) - h / 2, w, h);
    case 8: return MakeRect(RectMaxX(b) - w, RectMidY(b) - h / 2, w, h);
    case 9: return MakeRect(RectMinX(b), RectMinY(b), w, h);
    case 10: return MakeRect(RectMaxX(b) - w, RectMinY(b), w, h);
    case 11: return MakeRect(RectMinX(b), RectMaxY(b) - h, w, h);
    case 12: return MakeRect(RectMaxX(b) - w, RectMaxY(b) - h, w, h);
    default: return b;
  }
}

}  // namespace platform
