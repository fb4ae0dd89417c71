// The kit's image helpers.
//
// Notes:
//  1. DrawImageInCtx works in the context's drawing space (origin bottom
//     left): the rectangle's top-left y is turned with the height of the
//     context's clip, as a flipped view's drawing would be.
//  2. The composite is drawn in a screen-style context (top-left origin) at
//     scale 1, so its pixel positions are the point positions.
#include "kit/kit_image_helpers.h"

#include <algorithm>
#include <cmath>

#include "kit/image_render_rotate.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"

namespace kit::globalFunction {

using platform::Image;
using platform::ImageRef;

void DrawImageInCtx(platform::BitmapContext* context, const platform::Rect& rect, const Image* image) {
  if (context == nullptr || image == nullptr) return;
  const platform::Size size = image->size();
  // Guards the divisions below; a NaN size fails the test as well.
  if (!(size.width > 0 && size.height > 0)) return;
  // Example: a 200 x 100 image, a 100 x 100 rectangle at (10, 20) and a clip 480 high. The scale
  // is min(0.5, 1) = 0.5, the drawing is 100 x 50, x stays 10 and y is 480 - 20 - 50 = 410. Its
  // top edge is then at 460, which is 20 below the top of the clip.
  const float s = std::min(static_cast<float>(rect.size.width / size.width),
                           static_cast<float>(rect.size.height / size.height));
  const double w = size.width * s;
  const double h = size.height * s;
  const double x = w < rect.size.width ? rect.origin.x + (rect.size.width - w) / 2 : rect.origin.x;
  const double clipHeight = context->clipBoundingBox().size.height;
  const double y = clipHeight - rect.origin.y - h;
  context->drawImage(platform::Rect{{x, y}, {w, h}}, image);
}

ImageRef convert2JPG(const Image* image) {
  if (image == nullptr) return nullptr;
  const std::vector<uint8_t> jpeg = platform::EncodeJpeg(image, 0.1);
  if (jpeg.empty()) return nullptr;
  return platform::DecodeImage(jpeg);
}

ImageRef convert2LandscapeMode(const ImageRef& image) {
  // Images that need no turning come back as the same object, not a copy, and a null reference
  // comes back null.
  if (!image || image->orientation() != platform::ImageOrientation::kUp) return image;
  const platform::Size size = image->size();
  if (!(size.height > size.width)) return image;
  auto context = platform::BitmapContext::Create(320, 240, platform::PixelFormat::kRGBA8);
  if (!context) {
    platform::DebugLog("Failed to create bitmap!");
    // Without a canvas the caller still gets the original image, not null.
    return image;
  }
  const double pw = image->pixelWidth();
  const double ph = image->pixelHeight();
  platform::AffineTransform t = platform::AffineIdentity();
  if (pw < ph) {
    // The quarter turn puts the 320 long side on the negative x side; this shift brings it back
    // onto the canvas.
    t = platform::Translate(t, 320, 0);
    t = platform::Rotate(t, M_PI / 2);
    // The turn swaps the axes, so the bitmap's width is scaled to the canvas height 240 and its
    // height to the canvas width 320. The factors are independent, so proportions can change: a
    // 240 x 480 bitmap gets 1 and 2/3.
    t = platform::Scale(t, 240 / pw, 320 / ph);
  } else {
    t = platform::Scale(t, 320 / pw, 240 / ph);
  }
  context->concatCTM(t);
  // The transform is already in force, so a rectangle of the bitmap's size covers the whole
  // canvas, for the clear as for the drawing after it.
  context->clearRect(platform::Rect{{0, 0}, {pw, ph}});
  context->drawImage(platform::Rect{{0, 0}, {pw, ph}}, image.get());
  return context->makeImage();
}

ImageRef convertDate2Image(const std::vector<uint8_t>& data) {
  if (data.empty()) return nullptr;
  ImageRef image = platform::DecodeImage(data);
  if (!image) return nullptr;
  // A square bitmap is not portrait here and gets the DownMirrored tag.
  const bool portrait = image->pixelWidth() < image->pixelHeight();
  return image->withScale(1.0, portrait ? platform::ImageOrientation::kRightMirrored
                                        : platform::ImageOrientation::kDownMirrored);
}

ImageRef convertDate2ImageAndData(const std::vector<uint8_t>& dataA, const std::vector<uint8_t>& dataB) {
  if (dataA.empty() || dataB.empty()) return nullptr;
  // The decoded temporary lives until the end of this statement, long enough for the call that
  // borrows its raw pointer. The check after both lines catches either conversion coming back
  // null.
  ImageRef a = convertImage2OritationAsDefault(convertDate2Image(dataA).get());
  ImageRef b = convertImage2OritationAsDefault(convertDate2Image(dataB).get());
  if (!a || !b) return nullptr;
  const double wa = a->pixelWidth(), ha = a->pixelHeight();
  const double wb = b->pixelWidth(), hb = b->pixelHeight();
  // Example: bitmaps of 100 x 200 and 80 x 120 give a 210 x 200 canvas, the first at (0, 0) and
  // the second at (130, 40). The second's drawn width, 210 - 100 - 30, is again its own 80.
  const double width = wa + wb + 30;
  const double height = std::max(ha, hb);
  auto context = platform::ImageContext::Begin({width, height}, true, 1);
  if (!context) return nullptr;
  // Has to come before the images, or it would paint over them. It leaves the gap and the bands
  // above and below the shorter image white.
  context->fillRect(platform::Rect{{0, 0}, {width, height}}, platform::WhiteColor());
  context->drawImageInRect(a.get(), platform::Rect{{0, (height - ha) / 2}, {wa, ha}});
  context->drawImageInRect(b.get(), platform::Rect{{wa + 30, (height - hb) / 2}, {width - wa - 30, hb}});
  return context->image();
}

ImageRef resize2StandardSocialAvatar(const Image* image) {
  return convertImage2DefaultOritation(image, {110, 110}, false);
}

ImageRef resizeImage(const Image* image, bool needRotate) {
  return convertImage2DefaultOritation(image, {640, 384}, needRotate);
}

}  // namespace kit::globalFunction
