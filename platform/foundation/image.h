// Images: an immutable pixel buffer with a point scale, an orientation tag and
// (for resizable images) cap insets. Pixels are shared between images made
// from one another (withScale, withOrientation).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/geometry.h"

namespace platform {

// Pixel layouts, 8 bits a component, rows from the top:
//   kGrey8 1 byte; kRGB8 red, green, blue; kRGBA8 red, green, blue, alpha;
//   kBGRA8 blue, green, red, alpha (the layout of the drawing contexts'
//   "32-bit little-endian, alpha last" bitmaps).
enum class PixelFormat { kGrey8, kRGB8, kRGBA8, kBGRA8 };

int BytesPerPixel(PixelFormat format);
// Reads the pixel at p, laid out as `format`, as red, green, blue, alpha
// (straight alpha); grey and RGB pixels read as opaque.
// REQUIRES: p holds BytesPerPixel(format) bytes.
void ReadPixelRGBA(const uint8_t* p, PixelFormat format, uint8_t out[4]);

// An allocator whose containers leave new elements default-initialised: a
// resized byte buffer is not zeroed, so a buffer written whole before it is
// read costs no extra pass over megabytes.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  DefaultInitAllocator() = default;
  template <class U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using PixelBytes = std::vector<uint8_t, DefaultInitAllocator<uint8_t>>;

struct PixelBuffer {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::kRGBA8;
  size_t bytesPerRow = 0;
  PixelBytes pixels;

  // A zero-filled buffer, rows without padding. REQUIRES: width, height >= 0.
  static PixelBuffer Make(int width, int height, PixelFormat format);
  // The same without the zeroing, for a buffer its maker writes whole before
  // anything reads it (a decoder, a conversion, a turn).
  static PixelBuffer MakeUninitialised(int width, int height, PixelFormat format);
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * bytesPerRow; }
  const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * bytesPerRow; }
};

// The buffer in another layout. Colour to grey uses the integer luma
// (299 R + 587 G + 114 B) / 1000; dropping alpha keeps the colour bytes;
// adding alpha sets it to 255.
PixelBuffer ConvertPixels(const PixelBuffer& src, PixelFormat format);

// The eight orientation tags. Sideways: Left, Right, LeftMirrored, RightMirrored.
enum class ImageOrientation {
  kUp = 0,
  kDown = 1,
  kLeft = 2,
  kRight = 3,
  kUpMirrored = 4,
  kDownMirrored = 5,
  kLeftMirrored = 6,
  kRightMirrored = 7,
};

bool IsSideways(ImageOrientation orientation);

class Image;
using ImageRef = std::shared_ptr<const Image>;

class Image {
 public:
  // An image over `pixels`. Returns nullptr for an empty buffer or a
  // non-positive scale.
  static ImageRef Make(PixelBuffer pixels, double scale = 1, ImageOrientation orientation = ImageOrientation::kUp);

  const PixelBuffer& bitmap() const { return *pixels_; }
  int pixelWidth() const { return pixels_->width; }
  int pixelHeight() const { return pixels_->height; }
  double scale() const { return scale_; }
  ImageOrientation orientation() const { return orientation_; }

  // Size in points as shown: the pixel size divided by the scale, width and
  // height exchanged for the sideways tags.
  Size size() const;

  // The same pixels with another scale and/or orientation tag.
  ImageRef withScale(double scale, ImageOrientation orientation) const;

  // The same image made resizable with cap insets (points) and a mode
  // (0 tile, 1 stretch).
  ImageRef resizable(const EdgeInsets& capInsets, int resizingMode) const;
  bool isResizable() const { return resizable_; }
  const EdgeInsets& capInsets() const { return capInsets_; }
  int resizingMode() const { return resizingMode_; }

  // The name the image was loaded by ("" when none); images made from it
  // (resizable, other scale) keep it.
  const std::string& name() const { return name_; }
  ImageRef withName(const std::string& name) const;

  // The pixels in `format` (a copy).
  PixelBuffer pixelsAs(PixelFormat format) const { return ConvertPixels(*pixels_, format); }

 private:
  Image() = default;
  std::shared_ptr<const PixelBuffer> pixels_;
  double scale_ = 1;
  ImageOrientation orientation_ = ImageOrientation::kUp;
  bool resizable_ = false;
  EdgeInsets capInsets_;
  int resizingMode_ = 0;
  std::string name_;
};

}  // namespace platform
