// Bitmap drawing contexts.
//
//   BitmapContext::Create, concat/translate/scale/rotateCTM, save/restoreGState,
//     clipToRect, clipBoundingBox, fillRect, clearRect, drawImage, makeImage
//   OrientationTransform
//   ImageContext::Begin, drawImageInRect, fillRect, image
//
// Notes:
//  1. Pixels are stored premultiplied; drawing composites source-over.
//  2. A device pixel is painted when its centre falls inside the drawn
//     rectangle: no partial coverage at the edges, so axis-aligned drawing at
//     whole-pixel positions copies pixels exactly.
//  3. Samples are taken at pixel centres with bilinear weights, clamped at
//     the bitmap's edges; a quarter turn or a mirror therefore moves pixels
//     without blending them. A reduction averages the source pixels under
//     each device pixel instead.
//  4. Opaque bitmaps and colours drawn without a turn take the direct paths
//     of bitmap_direct.h, which give the same bytes.
#include "platform/foundation/bitmap_context.h"

#include "platform/foundation/bitmap_direct.h"
#include "platform/foundation/image_drawing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kMaxSide = 30000;
constexpr uint64_t kMaxPixels = 60ull * 1000 * 1000;

uint8_t ToByte(double v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<uint8_t>(v * 255 + 0.5);
}

// Reads pixel (x, y) of `b` as premultiplied RGBA in 0..255.
inline void Fetch(const PixelBuffer& b, int x, int y, double out[4]) {
  uint8_t rgba[4] = {0, 0, 0, 255};
  ReadPixelRGBA(b.row(y) + static_cast<size_t>(x) * BytesPerPixel(b.format), b.format, rgba);
  // Decoded images hold straight alpha; contexts hold premultiplied.
  // Both read the same for opaque pixels, which is what we draw.
  const double a = rgba[3];
  for (int i = 0; i < 3; ++i) out[i] = rgba[i] * a / 255;
  out[3] = a;
}

inline void Blend(PixelBuffer& b, int x, int y, const double src[4]) {
  uint8_t* p = b.row(y) + static_cast<size_t>(x) * BytesPerPixel(b.format);
  double k = 1 - src[3] / 255;
  auto mix = [k](double s, uint8_t d) {
    double v = s + d * k;
    return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
  };
  switch (b.format) {
    case PixelFormat::kGrey8: {
      double grey = (299 * src[0] + 587 * src[1] + 114 * src[2]) / 1000;
      p[0] = mix(grey, p[0]);
      return;
    }
    case PixelFormat::kRGB8:
      p[0] = mix(src[0], p[0]);
      p[1] = mix(src[1], p[1]);
      p[2] = mix(src[2], p[2]);
      return;
    case PixelFormat::kRGBA8:
      p[0] = mix(src[0], p[0]);
      p[1] = mix(src[1], p[1]);
      p[2] = mix(src[2], p[2]);
      p[3] = mix(src[3], p[3]);
      return;
    case PixelFormat::kBGRA8:
      p[0] = mix(src[2], p[0]);
      p[1] = mix(src[1], p[1]);
      p[2] = mix(src[0], p[2]);
      p[3] = mix(src[3], p[3]);
      return;
  }
}

}  // namespace

std::unique_ptr<BitmapContext> BitmapContext::Create(int width, int height, PixelFormat format) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels)
    return nullptr;
  if (format == PixelFormat::kRGB8) return nullptr;
  std::unique_ptr<BitmapContext> c(new BitmapContext());
  c->pixels_ = PixelBuffer::Make(width, height, format);
  c->state_.clip = MakeRect(0, 0, width, height);
  return c;
}

void BitmapContext::concatCTM(const AffineTransform& t) { state_.ctm = Concat(t, state_.ctm); }
void BitmapContext::translateCTM(double tx, double ty) { state_.ctm = Translate(state_.ctm, tx, ty); }
void BitmapContext::scaleCTM(double sx, double sy) { state_.ctm = Scale(state_.ctm, sx, sy); }
void BitmapContext::rotateCTM(double radians) { state_.ctm = Rotate(state_.ctm, radians); }
void BitmapContext::saveGState() { saved_.push_back(state_); }
void BitmapContext::restoreGState() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void BitmapContext::clipToRect(const Rect& rect) {
  state_.clip = RectIntersection(state_.clip, ApplyToRect(rect, state_.ctm));
}

Rect BitmapContext::clipBoundingBox() const { return ApplyToRect(state_.clip, Invert(state_.ctm)); }

template <class Shade>
void BitmapContext::Paint(const AffineTransform& unitToDevice, Shade shade) {
  double det = unitToDevice.a * unitToDevice.d - unitToDevice.b * unitToDevice.c;
  if (det == 0 || !std::isfinite(det)) return;
  Rect box = RectIntersection(ApplyToRect(MakeRect(0, 0, 1, 1), unitToDevice), state_.clip);
  // A transform or rectangle holding NaN or infinity draws nothing.
  if (!std::isfinite(box.origin.x) || !std::isfinite(box.origin.y) || !std::isfinite(box.size.width) ||
      !std::isfinite(box.size.height) || RectIsEmpty(box))
    return;
  AffineTransform toUnit = Invert(unitToDevice);
  const int H = pixels_.height;
  int x0 = std::max(0, static_cast<int>(std::floor(RectMinX(box))));
  int x1 = std::min(pixels_.width, static_cast<int>(std::ceil(RectMaxX(box))));
  int y0 = std::max(0, static_cast<int>(std::floor(RectMinY(box))));
  int y1 = std::min(H, static_cast<int>(std::ceil(RectMaxY(box))));
  const double cx0 = RectMinX(state_.clip), cx1 = RectMaxX(state_.clip);
  const double cy0 = RectMinY(state_.clip), cy1 = RectMaxY(state_.clip);
  for (int dy = y0; dy < y1; ++dy) {
    double py = dy + 0.5;
    if (py < cy0 || py >= cy1) continue;
    int row = H - 1 - dy;  // drawing space is y up; rows run from the top
    for (int dx = x0; dx < x1; ++dx) {
      double px = dx + 0.5;
      if (px < cx0 || px >= cx1) continue;
      Point u = ApplyToPoint({px, py}, toUnit);
      // Written so that a NaN (an overflowing inverse) is outside too.
      if (!(u.x >= 0 && u.x < 1 && u.y >= 0 && u.y < 1)) continue;
      double rgba[4];
      shade(u.x, u.y, rgba);
      Blend(pixels_, dx, row, rgba);
    }
  }
}

void BitmapContext::fillRect(const Rect& rect) {
  Rect r = StandardizeRect(rect);
  AffineTransform unit = Concat(Concat(MakeScale(r.size.width, r.size.height), MakeTranslation(r.origin.x, r.origin.y)),
                                state_.ctm);
  const Color c = state_.fill;
  double a = std::clamp(c.alpha, 0.0, 1.0);
  double src[4] = {ToByte(c.red) * a, ToByte(c.green) * a, ToByte(c.blue) * a, ToByte(a) * 1.0};
  if (a == 1) {
    // Opaque: every painted pixel gets the bytes of this one blend.
    PixelBuffer pixel = PixelBuffer::Make(1, 1, pixels_.format);
    Blend(pixel, 0, 0, src);
    if (FillOpaqueAxisAligned(pixels_, state_.clip, unit, pixel.row(0))) return;
  }
  Paint(unit, [&](double, double, double out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = src[i];
  });
}

void BitmapContext::clearRect(const Rect& rect) {
  Rect device = RectIntersection(ApplyToRect(rect, state_.ctm), state_.clip);
  if (!std::isfinite(device.origin.x) || !std::isfinite(device.origin.y) || !std::isfinite(device.size.width) ||
      !std::isfinite(device.size.height) || RectIsEmpty(device))
    return;
  const int bpp = BytesPerPixel(pixels_.format);
  // The columns whose centres fall inside are one run.
  int x0 = pixels_.width, x1 = 0;
  for (int dx = 0; dx < pixels_.width; ++dx) {
    double px = dx + 0.5;
    if (px < RectMinX(device) || px >= RectMaxX(device)) continue;
    x0 = std::min(x0, dx);
    x1 = dx + 1;
  }
  if (x1 <= x0) return;
  for (int dy = 0; dy < pixels_.height; ++dy) {
    double py = dy + 0.5;
    if (py < RectMinY(device) || py >= RectMaxY(device)) continue;
    uint8_t* row = pixels_.row(pixels_.height - 1 - dy);
    std::fill(row + x0 * bpp, row + x1 * bpp, 0);
  }
}

void BitmapContext::drawImage(const Rect& rect, const Image* image) {
  if (!image) return;
  Rect r = StandardizeRect(rect);
  if (RectIsEmpty(r)) return;
  const PixelBuffer& src = image->bitmap();
  const int bw = src.width, bh = src.height;
  AffineTransform unit = Concat(Concat(MakeScale(r.size.width, r.size.height), MakeTranslation(r.origin.x, r.origin.y)),
                                state_.ctm);
  // Source pixels covered by one device pixel: above one in either
  // direction the pixel is the mean of the source pixels under it, so a
  // strong reduction does not alias; otherwise bilinear.
  AffineTransform toUnit = Invert(unit);
  const double fw = std::fabs(toUnit.a * bw) + std::fabs(toUnit.c * bw);
  const double fh = std::fabs(toUnit.b * bh) + std::fabs(toUnit.d * bh);
  const bool reduce = fw > 1.0001 || fh > 1.0001;
  if (DrawOpaqueAxisAligned(pixels_, state_.clip, unit, src, reduce, fw, fh)) return;
  Paint(unit, [&](double u, double v, double out[4]) {
    // v runs up; the bitmap's top row is at v = 1.
    double sx = u * bw - 0.5;
    double sy = (1 - v) * bh - 0.5;
    if (reduce) {
      double hw = std::max(fw, 1.0) / 2, hh = std::max(fh, 1.0) / 2;
      int xa = std::clamp(static_cast<int>(std::ceil(sx - hw)), 0, bw - 1);
      int xb = std::clamp(static_cast<int>(std::floor(sx + hw)), 0, bw - 1);
      int ya = std::clamp(static_cast<int>(std::ceil(sy - hh)), 0, bh - 1);
      int yb = std::clamp(static_cast<int>(std::floor(sy + hh)), 0, bh - 1);
      if (xb < xa) xb = xa;
      if (yb < ya) yb = ya;
      double sum[4] = {0, 0, 0, 0};
      for (int y = ya; y <= yb; ++y) {
        for (int x = xa; x <= xb; ++x) {
          double p[4];
          Fetch(src, x, y, p);
          for (int i = 0; i < 4; ++i) sum[i] += p[i];
        }
      }
      double n = static_cast<double>((xb - xa + 1) * (yb - ya + 1));
      for (int i = 0; i < 4; ++i) out[i] = sum[i] / n;
      return;
    }
    int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
    double fx = sx - ix, fy = sy - iy;
    int xa = std::clamp(ix, 0, bw - 1), xb = std::clamp(ix + 1, 0, bw - 1);
    int ya = std::clamp(iy, 0, bh - 1), yb = std::clamp(iy + 1, 0, bh - 1);
    double p00[4], p10[4], p01[4], p11[4];
    Fetch(src, xa, ya, p00);
    Fetch(src, xb, ya, p10);
    Fetch(src, xa, yb, p01);
    Fetch(src, xb, yb, p11);
    for (int i = 0; i < 4; ++i) {
      double top = p00[i] + (p10[i] - p00[i]) * fx;
      double bottom = p01[i] + (p11[i] - p01[i]) * fx;
      out[i] = top + (bottom - top) * fy;
    }
  });
}

void BitmapContext::blendDevicePixel(int dx, int dy, const double premultiplied[4]) {
  Blend(pixels_, dx, pixels_.height - 1 - dy, premultiplied);
}

ImageRef BitmapContext::makeImage(double scale, ImageOrientation orientation) const {
  return Image::Make(pixels_, scale, orientation);
}

AffineTransform OrientationTransform(ImageOrientation o, double W, double H, Size* drawSize) {
  AffineTransform t;
  switch (o) {
    case ImageOrientation::kDown:
    case ImageOrientation::kDownMirrored:
      t = Rotate(Translate(t, W, H), M_PI);
      break;
    case ImageOrientation::kLeft:
    case ImageOrientation::kLeftMirrored:
      t = Rotate(Translate(t, W, 0), M_PI / 2);
      break;
    case ImageOrientation::kRight:
    case ImageOrientation::kRightMirrored:
      t = Rotate(Translate(t, 0, H), -M_PI / 2);
      break;
    default:
      break;
  }
  switch (o) {
    case ImageOrientation::kUpMirrored:
    case ImageOrientation::kDownMirrored:
      t = Scale(Translate(t, W, 0), -1, 1);
      break;
    case ImageOrientation::kLeftMirrored:
    case ImageOrientation::kRightMirrored:
      t = Scale(Translate(t, H, 0), -1, 1);
      break;
    default:
      break;
  }
  if (drawSize) *drawSize = IsSideways(o) ? Size{H, W} : Size{W, H};
  return t;
}

std::unique_ptr<ImageContext> ImageContext::Begin(const Size& size, bool opaque, double scale) {
  if (!(scale > 0)) scale = 1;
  double pw = std::ceil(size.width * scale - 1e-9), ph = std::ceil(size.height * scale - 1e-9);
  if (!(pw >= 1 && ph >= 1) || pw > kMaxSide || ph > kMaxSide) return nullptr;
  std::unique_ptr<BitmapContext> bitmap =
      BitmapContext::Create(static_cast<int>(pw), static_cast<int>(ph), PixelFormat::kBGRA8);
  if (!bitmap) return nullptr;
  if (opaque) {
    bitmap->setFillColor(BlackColor());
    bitmap->fillRect(MakeRect(0, 0, pw, ph));
  }
  // Top-left origin, y down, `scale` pixels a point.
  bitmap->translateCTM(0, ph);
  bitmap->scaleCTM(scale, -scale);
  std::unique_ptr<ImageContext> c(new ImageContext());
  c->context_ = std::move(bitmap);
  c->size_ = size;
  c->scale_ = scale;
  return c;
}

void ImageContext::drawImageInRect(const Image* image, const Rect& rect) {
  DrawImageInRect(*context_, image, rect);
}

void ImageContext::fillRect(const Rect& rect, const Color& color) {
  context_->setFillColor(color);
  context_->fillRect(rect);
}

ImageRef ImageContext::image() const { return context_->makeImage(scale_, ImageOrientation::kUp); }

}  // namespace platform
