// Bitmap drawing contexts.
//
// BitmapContext works in the platform's drawing space: origin at the bottom
// left, y up, one unit a pixel, with a current transform (CTM) that maps user
// space to that space. drawImage places the bitmap's top row at the
// rectangle's top (its larger y) and ignores the orientation tag.
//
// ImageContext is the screen-style context: origin at the top left, y down,
// `scale` pixels a point; drawImageInRect draws an image upright as its
// orientation tag says. Its pixels are kBGRA8 (32-bit little-endian, alpha
// last), so the first three bytes of a pixel are blue, green, red.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/color.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace platform {

class BitmapContext {
 public:
  // A transparent context of width x height pixels in kRGBA8, kBGRA8 or
  // kGrey8. Returns nullptr for a non-positive size, another format, or a
  // size past the image limits (30000 a side, 60 megapixels).
  static std::unique_ptr<BitmapContext> Create(int width, int height, PixelFormat format = PixelFormat::kRGBA8);

  int width() const { return pixels_.width; }
  int height() const { return pixels_.height; }
  const PixelBuffer& pixels() const { return pixels_; }
  PixelBuffer& pixels() { return pixels_; }

  // Current transform and its stack. The modify calls put the new step
  // before the current transform (it applies to user points first).
  AffineTransform ctm() const { return state_.ctm; }
  void setCTM(const AffineTransform& t) { state_.ctm = t; }
  void concatCTM(const AffineTransform& t);
  void translateCTM(double tx, double ty);
  void scaleCTM(double sx, double sy);
  void rotateCTM(double radians);
  void saveGState();
  void restoreGState();  // does nothing when nothing is saved

  // Clip: the intersection with the device bounding box of `rect`.
  void clipToRect(const Rect& rect);
  // The clip's bounding box in user space.
  Rect clipBoundingBox() const;

  void setFillColor(const Color& color) { state_.fill = color; }
  void fillRect(const Rect& rect);   // source-over with the fill colour
  void clearRect(const Rect& rect);  // to transparent

  // Draws the bitmap of `image` into `rect` (user space), top row at the
  // rectangle's larger y; bilinear sampling; source-over. Null is ignored.
  void drawImage(const Rect& rect, const Image* image);

  // The clip in device space (pixels, y up).
  Rect deviceClip() const { return state_.clip; }
  // The fill colour set last.
  const Color& fillColor() const { return state_.fill; }
  // Blends a premultiplied RGBA pixel (0..255) source-over at device pixel
  // (dx, dy), y up. REQUIRES: the pixel lies inside the bitmap.
  void blendDevicePixel(int dx, int dy, const double premultiplied[4]);

  // A copy of the pixels as an image.
  ImageRef makeImage(double scale = 1, ImageOrientation orientation = ImageOrientation::kUp) const;

 private:
  BitmapContext() = default;
  struct State {
    AffineTransform ctm;
    Rect clip;  // device space
    Color fill = BlackColor();
  };
  // Fills device pixels whose centre maps inside the unit square of
  // `toUnit` (device -> unit space) with `shade(u, v, rgba)`.
  template <class Shade>
  void Paint(const AffineTransform& unitToDevice, Shade shade);

  PixelBuffer pixels_;
  State state_;
  std::vector<State> saved_;
};

// The transform that draws a bitmap of an image with tag `orientation`
// upright into a canvas of W x H (drawing space, y up); *drawSize receives
// the rectangle size to draw the bitmap in at the origin (H x W for the
// sideways tags).
AffineTransform OrientationTransform(ImageOrientation orientation, double W, double H, Size* drawSize);

class ImageContext {
 public:
  // A context of `size` points at `scale` pixels a point (scale <= 0: 1).
  // Opaque contexts start black, others transparent. nullptr when too large.
  static std::unique_ptr<ImageContext> Begin(const Size& size, bool opaque, double scale);

  BitmapContext& context() { return *context_; }
  Size size() const { return size_; }
  double scale() const { return scale_; }

  // Draws the image upright (its orientation tag applied) into `rect`
  // (points); resizable images in nine parts (see image_drawing.h).
  void drawImageInRect(const Image* image, const Rect& rect);
  void fillRect(const Rect& rect, const Color& color);

  // The drawing as an image of the context's scale, orientation Up.
  ImageRef image() const;

 private:
  ImageContext() = default;
  std::unique_ptr<BitmapContext> context_;
  Size size_;
  double scale_ = 1;
};

}  // namespace platform
