// Turning an image by an angle.
//
// Notes:
//  1. The drawing follows the screen-style context: origin moved to the
//     canvas centre, turned, the vertical axis flipped, the bitmap drawn
//     centred. In that y-down space a positive angle turns clockwise.
//  2. The canvas's bounding box is rounded to a millionth of a point first,
//     so cos(pi/2)'s tiny remainder never adds a row of pixels.
#include "kit/image_rotation.h"

#include <cmath>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/debug_log.h"

namespace kit {

namespace {

double Tidy(double v) { return std::round(v * 1e6) / 1e6; }

}  // namespace

platform::ImageRef imageRotatedByDegrees(const platform::Image* image, double degrees) {
  if (image == nullptr || !std::isfinite(degrees)) return nullptr;
  const platform::Size size = image->size();
  platform::DebugLogf("imageRotatedByDegrees: size = %s, pixels = %d x %d", platform::SizeToString(size).c_str(),
                      image->pixelWidth(), image->pixelHeight());
  const double radians = degrees * M_PI / 180;
  const platform::Rect box =
      platform::ApplyToRect(platform::Rect{{0, 0}, size}, platform::MakeRotation(radians));
  const platform::Size canvas{Tidy(box.size.width), Tidy(box.size.height)};
  auto context = platform::ImageContext::Begin(canvas, false, 1);
  if (!context) return nullptr;
  platform::BitmapContext& bitmap = context->context();
  bitmap.translateCTM(canvas.width / 2, canvas.height / 2);
  bitmap.rotateCTM(radians);
  bitmap.scaleCTM(1, -1);
  const double w = image->pixelWidth();
  const double h = image->pixelHeight();
  bitmap.drawImage(platform::Rect{{std::trunc(-w / 2), std::trunc(-h / 2)}, {w, h}}, image);
  platform::ImageRef out = context->image();
  if (out) platform::DebugLogf("imageRotatedByDegrees: result size = %s", platform::SizeToString(out->size()).c_str());
  return out;
}

platform::ImageRef imageRotatedByRadians(const platform::Image* image, double radians) {
  return imageRotatedByDegrees(image, radians * 180 / M_PI);
}

}  // namespace kit
