// Images and pixel buffers.
//
//   BytesPerPixel, ReadPixelRGBA, PixelBuffer::Make, ConvertPixels, IsSideways
//   Image::Make, size, withScale, resizable
#include "platform/foundation/image.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// Asks the kernel to back a large buffer with 2 MiB pages before it is first
// touched: a photo's pixels then fault in a few times instead of once per
// 4 KiB page, which on a virtual machine costs more than filling them. Only
// advice: without transparent huge pages nothing changes.
void AdviseHugePages(uint8_t* data, size_t size) {
  constexpr size_t kHugePage = size_t{2} << 20;
  // A smaller buffer cannot hold one whole huge page, so the system call is skipped.
  if (size < kHugePage) return;
  constexpr uintptr_t kPage = 4096;
  // madvise needs a page-aligned start. The start rounds up and the end rounds down, so the advice
  // stays inside the buffer and leaves neighbouring heap data alone: address 4112 becomes 8192.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

int BytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::kGrey8:
      return 1;
    case PixelFormat::kRGB8:
      return 3;
    case PixelFormat::kRGBA8:
    case PixelFormat::kBGRA8:
      return 4;
  }
  // Reached only for a value outside the enumerators; it keeps the function defined for a bad
  // cast.
  return 4;
}

// A format value outside the enumerators leaves out untouched, which is why ConvertPixels fills
// its pixel with opaque black beforehand.
void ReadPixelRGBA(const uint8_t* p, PixelFormat format, uint8_t out[4]) {
  switch (format) {
    case PixelFormat::kGrey8:
      out[0] = out[1] = out[2] = p[0];
      out[3] = 255;
      break;
    case PixelFormat::kRGB8:
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = 255;
      break;
    case PixelFormat::kRGBA8:
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = p[3];
      break;
    case PixelFormat::kBGRA8:
      // Blue is stored first in this layout, so bytes 0 and 2 trade places; WriteRGBA makes the
      // same exchange on the way out.
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
      out[3] = p[3];
      break;
  }
}

PixelBuffer PixelBuffer::MakeUninitialised(int width, int height, PixelFormat format) {
  PixelBuffer b;
  // Non-positive sides give the default buffer with zero sides and no bytes, which callers
  // recognise through empty().
  if (width <= 0 || height <= 0) return b;
  b.width = width;
  b.height = height;
  b.format = format;
  // Widened before multiplying: 30000 x 30000 pixels of 4 bytes is 3.6 billion, more than a 32-bit
  // int holds.
  b.bytesPerRow = static_cast<size_t>(width) * BytesPerPixel(format);
  const size_t size = b.bytesPerRow * static_cast<size_t>(height);
  // The order matters: reserve obtains the memory without writing to it, the advice follows, and
  // resize then stays within the capacity, so the address is unchanged. The allocator leaves the
  // new bytes unset, so the pages are first touched by whoever fills them.
  b.pixels.reserve(size);
  AdviseHugePages(b.pixels.data(), size);
  b.pixels.resize(size);
  return b;
}

PixelBuffer PixelBuffer::Make(int width, int height, PixelFormat format) {
  PixelBuffer b = MakeUninitialised(width, height, format);
  std::fill(b.pixels.begin(), b.pixels.end(), uint8_t{0});
  return b;
}

namespace {

// Alpha is dropped for the grey and RGB layouts, not blended in, so a transparent pixel keeps its
// colour bytes.
inline void WriteRGBA(uint8_t* p, PixelFormat f, const uint8_t in[4]) {
  switch (f) {
    case PixelFormat::kGrey8:
      // The weights add up to 1000, so white stays 255 and the result fits a byte. For 200, 100,
      // 50 the sum is 124200, which gives 124.
      p[0] = static_cast<uint8_t>((299 * in[0] + 587 * in[1] + 114 * in[2]) / 1000);
      break;
    case PixelFormat::kRGB8:
      p[0] = in[0];
      p[1] = in[1];
      p[2] = in[2];
      break;
    case PixelFormat::kRGBA8:
      p[0] = in[0];
      p[1] = in[1];
      p[2] = in[2];
      p[3] = in[3];
      break;
    case PixelFormat::kBGRA8:
      p[0] = in[2];
      p[1] = in[1];
      p[2] = in[0];
      p[3] = in[3];
      break;
  }
}

}  // namespace

namespace {

// WriteRGBA's grey of n red, green, blue pixels. Also compiled for AVX2,
// chosen at load time: whole numbers, the same bytes at any width.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void GreyOfRGBRow(const uint8_t* in, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // Must stay the same formula as in WriteRGBA; otherwise RGB sources, which take this path,
    // would give other greys than RGBA sources of the same colours.
    out[i] = static_cast<uint8_t>((299 * in[3 * i] + 587 * in[3 * i + 1] + 114 * in[3 * i + 2]) / 1000);
  }
}

}  // namespace

PixelBuffer ConvertPixels(const PixelBuffer& src, PixelFormat format) {
  // The plain copy keeps the source's bytesPerRow, padding included. The converted results below
  // have tightly packed rows instead.
  if (src.format == format) return src;
  PixelBuffer dst = PixelBuffer::MakeUninitialised(src.width, src.height, format);
  if (dst.empty()) return dst;
  if (src.format == PixelFormat::kRGB8 && format == PixelFormat::kGrey8) {
    // A decoded photo's grey (the engine's images of a card region).
    for (int y = 0; y < src.height; ++y) GreyOfRGBRow(src.row(y), dst.row(y), static_cast<size_t>(src.width));
    return dst;
  }
  const int sbpp = BytesPerPixel(src.format), dbpp = BytesPerPixel(format);
  for (int y = 0; y < src.height; ++y) {
    // Rows are located through row(), so a source with padding at its row ends converts correctly
    // even though the target has none.
    const uint8_t* s = src.row(y);
    uint8_t* d = dst.row(y);
    for (int x = 0; x < src.width; ++x) {
      uint8_t rgba[4] = {0, 0, 0, 255};
      ReadPixelRGBA(s + x * sbpp, src.format, rgba);
      WriteRGBA(d + x * dbpp, format, rgba);
    }
  }
  return dst;
}

bool IsSideways(ImageOrientation o) {
  return o == ImageOrientation::kLeft || o == ImageOrientation::kRight || o == ImageOrientation::kLeftMirrored ||
         o == ImageOrientation::kRightMirrored;
}

ImageRef Image::Make(PixelBuffer pixels, double scale, ImageOrientation orientation) {
  // Written as !(scale > 0) so that NaN is refused along with zero and negative scales.
  if (pixels.empty() || !(scale > 0)) return nullptr;
  // Makes sure row() stays inside the storage for the image's lifetime. A 10 x 2 kRGB8 buffer
  // needs at least 30 bytes per row and, at that stride, 60 bytes in total.
  if (pixels.bytesPerRow < static_cast<size_t>(pixels.width) * BytesPerPixel(pixels.format) ||
      pixels.pixels.size() < pixels.bytesPerRow * static_cast<size_t>(pixels.height))
    return nullptr;
  // The constructor is private, so std::make_shared cannot reach it; the pointer is built from new
  // inside the class.
  std::shared_ptr<Image> image(new Image());
  image->pixels_ = std::make_shared<const PixelBuffer>(std::move(pixels));
  image->scale_ = scale;
  image->orientation_ = orientation;
  return image;
}

// For 300 x 200 pixels at scale 2 the upright size is 150 x 100 points; with kRight it is 100 x
// 150.
Size Image::size() const {
  double w = pixels_->width / scale_, h = pixels_->height / scale_;
  if (IsSideways(orientation_)) return {h, w};
  return {w, h};
}

ImageRef Image::withScale(double scale, ImageOrientation orientation) const {
  if (!(scale > 0)) return nullptr;
  // Copying the image copies the shared pointer, not the pixels, and carries the name along.
  std::shared_ptr<Image> image(new Image(*this));
  image->scale_ = scale;
  image->orientation_ = orientation;
  // Resizable state is not carried over; a caller that wants it on the new image calls resizable
  // again.
  image->resizable_ = false;
  image->capInsets_ = {};
  image->resizingMode_ = 0;
  return image;
}

ImageRef Image::withName(const std::string& name) const {
  std::shared_ptr<Image> image(new Image(*this));
  image->name_ = name;
  return image;
}

// The insets and the mode are stored as given, without a check against the image's size.
ImageRef Image::resizable(const EdgeInsets& capInsets, int resizingMode) const {
  std::shared_ptr<Image> image(new Image(*this));
  image->resizable_ = true;
  image->capInsets_ = capInsets;
  image->resizingMode_ = resizingMode;
  return image;
}

}  // namespace platform
