// framed_photo.cpp: rendered card photos in larger frames.

#include "tests/support/framed_photo.h"

#include <algorithm>

namespace testsupport {

// Centres a photo in a w by h RGB frame, turned a quarter clockwise when across is set. Each frame
// pixel looks up its source pixel, and the margins repeat the photo's nearest edge pixel.
platform::ImageRef FramedCardPhoto(const RenderedCard& card, int w, int h, bool across, int* offX, int* offY) {
  const int cw = across ? card.photoRows : card.photoCols;
  const int ch = across ? card.photoCols : card.photoRows;
  // A 100 wide frame and a 60 wide photo give 20; a larger photo gives a negative offset and is
  // cropped.
  const int ox = (w - cw) / 2;
  const int oy = (h - ch) / 2;
  if (offX != nullptr) *offX = ox;
  if (offY != nullptr) *offY = oy;
  platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGB8);
  for (int y = 0; y < h; ++y) {
    const int ty = std::clamp(y - oy, 0, ch - 1);
    for (int x = 0; x < w; ++x) {
      const int tx = std::clamp(x - ox, 0, cw - 1);
      // Turned clockwise, (tx, ty) shows the photo's (ty, rows - 1 - tx).
      const int sx = across ? ty : tx;
      const int sy = across ? card.photoRows - 1 - tx : ty;
      std::copy_n(&card.photoRgb[(static_cast<size_t>(sy) * card.photoCols + sx) * 3], 3, px.row(y) + 3 * x);
    }
  }
  return platform::Image::Make(std::move(px));
}

}  // namespace testsupport
