/*
 * Redraws an image into a new canvas of a requested pixel size, or cuts a rectangle out of its
 * bitmap. Scaling takes one path: the public fill and stretch calls pick a mode, ScaleImageInto
 * has DrawScaledInto work out the target rectangle and draw, then turns the canvas into an image.
 * Cropping does not draw; it copies rows of bytes. Failure is reported as a null result.
 */
#include "kit/image_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/debug_log.h"

namespace kit {

std::unique_ptr<platform::ImageContext> DrawScaledInto(const platform::Image* image, const platform::Size& size,
                                                       ScaleMode mode) {
  // Written as negated comparisons so that a NaN width or height is refused too; a test for <= 0
  // would let it through.
  if (image == nullptr || !(size.width > 0) || !(size.height > 0)) return nullptr;
  auto context = platform::ImageContext::Begin(size, false, 1);
  if (context == nullptr) {
    platform::DebugLog("could not scale image");
    return nullptr;
  }
  const platform::Size own = image->size();
  platform::Rect target{{0, 0}, size};
  // Example: a 200 x 100 image into 100 x 100 has fx 0.5 and fy 1. Fit takes 0.5 and draws 100 x
  // 50 at y 25; fill takes 1 and draws 200 x 100 at x -50, so 50 pixels fall outside on each side.
  // Equal sizes and stretch keep the full-canvas target.
  if (mode != ScaleMode::kStretch && (own.width != size.width || own.height != size.height)) {
    const double fx = size.width / own.width;
    const double fy = size.height / own.height;
    const bool fill = mode == ScaleMode::kFill;
    const double s = fill ? std::max(fx, fy) : std::min(fx, fy);
    const double w = own.width * s;
    const double h = own.height * s;
    // Only the axis with room (fit) or overhang (fill) is offset.
    const double x = (fill ? fx < fy : fx > fy) ? (size.width - w) / 2 : 0;
    const double y = (fill ? fx > fy : fx < fy) ? (size.height - h) / 2 : 0;
    target = platform::Rect{{x, y}, {w, h}};
  }
  context->drawImageInRect(image, target);
  return context;
}

platform::ImageRef ScaleImageInto(const platform::Image* image, const platform::Size& size, ScaleMode mode) {
  auto context = DrawScaledInto(image, size, mode);
  if (context == nullptr) return nullptr;
  platform::ImageRef out = context->image();
  // DrawScaledInto has already logged a canvas failure; this covers a canvas that was drawn but
  // gave no image.
  if (out == nullptr) platform::DebugLog("could not scale image");
  return out;
}

platform::ImageRef imageByScalingProportionallyToMinimumSize(const platform::Image* image, const platform::Size& size) {
  return ScaleImageInto(image, size, ScaleMode::kFill);
}

platform::ImageRef imageByScalingToSize(const platform::Image* image, const platform::Size& size) {
  return ScaleImageInto(image, size, ScaleMode::kStretch);
}

platform::ImageRef imageAtRect(const platform::Image* image, const platform::Rect& rect) {
  if (image == nullptr) return nullptr;
  const platform::PixelBuffer& bitmap = image->bitmap();
  // Floor and ceil widen the rectangle to whole pixels: x 1.2 with width 2 ends at 3.2, so columns
  // 1 to 3 are kept (x0 = 1, x1 = 4).
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.origin.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.origin.y)));
  const int x1 = std::min(bitmap.width, static_cast<int>(std::ceil(rect.origin.x + rect.size.width)));
  const int y1 = std::min(bitmap.height, static_cast<int>(std::ceil(rect.origin.y + rect.size.height)));
  if (x1 <= x0 || y1 <= y0) return nullptr;
  platform::PixelBuffer part = platform::PixelBuffer::MakeUninitialised(x1 - x0, y1 - y0, bitmap.format);
  const size_t bpp = platform::BytesPerPixel(bitmap.format);
  for (int y = y0; y < y1; ++y) {
    // The new buffer starts uninitialised, so the loop has to fill each of its rows. Both buffers
    // share one format, which lets pixels be copied as plain bytes.
    std::memcpy(part.row(y - y0), bitmap.row(y) + x0 * bpp, (x1 - x0) * bpp);
  }
  return platform::Image::Make(std::move(part), 1);
}

}  // namespace kit
