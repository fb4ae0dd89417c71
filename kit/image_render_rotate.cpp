// Upright, sized and fitted redraws of images, and cropping.
//
// Notes:
//  1. The transforms are those of the drawing space (origin bottom left,
//     y up) with the bitmap drawn at the origin in its own size, as the
//     platform's OrientationTransform gives them.
//  2. The fitting factor is taken in single precision and rounded down, so
//     3000 x 2000 fitted to 1024 gives 1024 x 682.
#include "kit/image_render_rotate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/foundation/debug_log.h"
#include "platform/ui/screen.h"

namespace kit {

namespace {

using platform::BitmapContext;
using platform::Image;
using platform::ImageRef;

void LogSize(const char* label, const Image& image) {
  platform::DebugLogf("%s Size %lu x %lu, orientation %u", label, static_cast<unsigned long>(image.pixelWidth()),
                      static_cast<unsigned long>(image.pixelHeight()), static_cast<unsigned>(image.orientation()));
}

// An RGBA canvas filled with `fill`; nullptr when it cannot be made.
std::unique_ptr<BitmapContext> Canvas(int width, int height, const platform::Color& fill) {
  auto context = BitmapContext::Create(width, height, platform::PixelFormat::kRGBA8);
  if (!context) return nullptr;
  context->setFillColor(fill);
  context->fillRect(platform::Rect{{0, 0}, {static_cast<double>(width), static_cast<double>(height)}});
  return context;
}

// Redraws the stored bitmap with its tag applied. The canvas takes the upright size, but the draw
// rectangle keeps the stored one because the transform does the turning: a sideways 4000 x 3000
// bitmap is drawn as 4000 x 3000 onto a 3000 x 4000 canvas.
ImageRef Upright(const Image& image) {
  const int w = image.pixelWidth();
  const int h = image.pixelHeight();
  const bool sideways = platform::IsSideways(image.orientation());
  const int W = sideways ? h : w;
  const int H = sideways ? w : h;
  auto context = Canvas(W, H, platform::BlackColor());
  if (!context) return nullptr;
  context->concatCTM(platform::OrientationTransform(image.orientation(), W, H, nullptr));
  context->drawImage(platform::Rect{{0, 0}, {static_cast<double>(w), static_cast<double>(h)}}, &image);
  return context->makeImage();
}

}  // namespace

ImageRef convertImage2OritationAsDefault(const Image* image) {
  if (image == nullptr) return nullptr;
  LogSize("Original Image", *image);
  ImageRef out = Upright(*image);
  if (out) LogSize("newImage ", *out);
  return out;
}

ImageRef convertImage2DefaultOritation(const Image* image, const platform::Size& size, bool rotate) {
  if (image == nullptr) return nullptr;
  LogSize("Original Image", *image);
  ImageRef upright;
  // The tag has to be applied first: the transform below ignores it, and the portrait test must
  // compare upright sides. `upright` is declared outside the block because `image` points into it
  // until the end.
  if (image->orientation() != platform::ImageOrientation::kUp) {
    upright = Upright(*image);
    if (!upright) return nullptr;
    image = upright.get();
  }
  const double W = std::floor(size.width);
  const double H = std::floor(size.height);
  // Written as a negated test so that NaN is refused along with sizes that round down to 0.
  if (!(W >= 1 && H >= 1)) return nullptr;
  auto context = Canvas(static_cast<int>(W), static_cast<int>(H), platform::BlackColor());
  if (!context) return nullptr;
  const double w = image->pixelWidth();
  const double h = image->pixelHeight();
  platform::AffineTransform t = platform::AffineIdentity();
  // Points pass through these steps in reverse: scaled, turned, then shifted back onto the canvas.
  // For 600 x 800 onto 1024 x 768 both factors are 1.28, and (x, y) lands at (1024 - 1.28y,
  // 1.28x), so the corner (600, 800) goes to (0, 768). The factors are crossed because the image's
  // width ends up along the canvas's height.
  if (w < h && rotate) {
    t = platform::Translate(t, W, 0);
    t = platform::Rotate(t, M_PI / 2);
    t = platform::Scale(t, H / w, W / h);
  } else {
    // The two axes scale independently, so the proportions change unless the canvas has the
    // image's own.
    t = platform::Scale(t, W / w, H / h);
  }
  context->concatCTM(t);
  context->drawImage(platform::Rect{{0, 0}, {w, h}}, image);
  ImageRef out = context->makeImage();
  if (out) LogSize("newImage Image", *out);
  return out;
}

ImageRef rotateImageToMaxmumSize(const Image* image, unsigned maxSide, unsigned minSide,
                                 const std::optional<platform::Color>& background) {
  if (image == nullptr || maxSide == 0) return nullptr;
  LogSize("Original Image", *image);
  const unsigned w = static_cast<unsigned>(image->pixelWidth());
  const unsigned h = static_cast<unsigned>(image->pixelHeight());
  unsigned fw = w, fh = h;
  // The longer side is set to maxSide even when it is smaller, so images are enlarged too: 800 x
  // 400 with minSide 512 and maxSide 1600 becomes 1600 x 800. When the longer side is below
  // minSide, neither branch runs.
  if (h >= w && h >= minSide) {
    fh = maxSide;
    fw = static_cast<unsigned>(std::floor(static_cast<float>(w) * (static_cast<float>(maxSide) / h)));
  } else if (w >= minSide) {
    fw = maxSide;
    fh = static_cast<unsigned>(std::floor(static_cast<float>(h) * (static_cast<float>(maxSide) / w)));
  }
  // A and B are the canvas sides in the bitmap's stored direction; W and H swap them for sideways
  // tags. A 1024 x 682 fit with minSide 768 gives A = 1024, B = 768, and a 768 x 1024 canvas when
  // sideways.
  const unsigned A = std::max(fw, minSide);
  const unsigned B = std::max(fh, minSide);
  const bool sideways = platform::IsSideways(image->orientation());
  const int W = static_cast<int>(sideways ? B : A);
  const int H = static_cast<int>(sideways ? A : B);
  auto context = Canvas(W, H, background.value_or(platform::BlackColor()));
  if (!context) return nullptr;
  context->concatCTM(platform::OrientationTransform(image->orientation(), W, H, nullptr));
  // The offsets are in the stored direction, since the transform already applies the tag. A and B
  // are at least fw and fh, so the unsigned subtraction cannot wrap; the integer division keeps
  // whole pixels, with 87 spare giving 43.
  const double x = (A - fw) / 2;
  const double y = (B - fh) / 2;
  context->drawImage(platform::Rect{{x, y}, {static_cast<double>(fw), static_cast<double>(fh)}}, image);
  ImageRef out = context->makeImage();
  if (out) LogSize("Oriented Image", *out);
  return out;
}

// Unlike the other redraws, this one does not apply the orientation tag: the pixels stay in their
// stored direction.
ImageRef renderImage(const Image* image) {
  if (image == nullptr) return nullptr;
  const int w = image->pixelWidth();
  const int h = image->pixelHeight();
  auto context = Canvas(w, h, platform::BlackColor());
  if (!context) return nullptr;
  context->drawImage(platform::Rect{{0, 0}, {static_cast<double>(w), static_cast<double>(h)}}, image);
  return context->makeImage();
}

ImageRef crop(const Image* image, const platform::Rect& rect) {
  if (image == nullptr) return nullptr;
  // A rectangle with negative width or height is turned into the equal one with positive sides
  // before scaling and clipping.
  platform::Rect r = platform::StandardizeRect(rect);
  const double scale = platform::ui::MainScreenScale();
  if (scale > 1) r = platform::Rect{{r.origin.x * scale, r.origin.y * scale}, {r.size.width * scale, r.size.height * scale}};
  const platform::Rect bounds{{0, 0}, {static_cast<double>(image->pixelWidth()), static_cast<double>(image->pixelHeight())}};
  // Rounding goes outward, so a span from 10.4 to 20.2 becomes 10 to 21. Clipping comes first: the
  // bitmap's edges are whole numbers, so rounding cannot push the cut past them, and the copy
  // below relies on that.
  const platform::Rect cut = platform::RectIntegral(platform::RectIntersection(r, bounds));
  if (platform::RectIsEmpty(cut)) return nullptr;
  const int x0 = static_cast<int>(cut.origin.x);
  const int y0 = static_cast<int>(cut.origin.y);
  const int cw = static_cast<int>(cut.size.width);
  const int ch = static_cast<int>(cut.size.height);
  const platform::PixelBuffer& src = image->bitmap();
  platform::PixelBuffer out = platform::PixelBuffer::Make(cw, ch, src.format);
  const size_t bpp = platform::BytesPerPixel(src.format);
  // Copied row by row because the cut is narrower than the source row and each buffer has its own
  // row stride. The pixel format is kept, and the rectangle refers to stored pixels, whatever the
  // tag says.
  for (int y = 0; y < ch; ++y) std::memcpy(out.row(y), src.row(y0 + y) + x0 * bpp, cw * bpp);
  return Image::Make(std::move(out), 1, platform::ImageOrientation::kUp);
}

}  // namespace kit
