// photo_input.cpp: the photo cardscan reads.

#include "cli/lib/photo_input.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image_codec.h"

namespace cardscan {

using platform::Image;
using platform::ImageRef;
using platform::PixelBuffer;
using platform::PixelFormat;

// At scale 1 the image's size counts pixels, so the drawing surface keeps the photo's full
// resolution. An image already tagged upright skips the drawing; otherwise drawing applies the
// tag. The result is null when no drawing context can be made.
ImageRef UprightImage(const Image& image) {
  if (image.orientation() == platform::ImageOrientation::kUp) {
    return image.withScale(1, platform::ImageOrientation::kUp);
  }
  ImageRef unscaled = image.withScale(1, image.orientation());
  const platform::Size shown = unscaled->size();
  auto context = platform::ImageContext::Begin(shown, true, 1);
  if (context == nullptr) return nullptr;
  context->drawImageInRect(unscaled.get(), platform::Rect{{0, 0}, shown});
  return context->image();
}

ImageRef LandscapeImage(const ImageRef& image) {
  // Null passes through, and a square counts as landscape: 4000 x 3000 stays, 3000 x 4000 becomes
  // 4000 x 3000.
  if (image == nullptr || image->pixelWidth() >= image->pixelHeight()) return image;
  return QuarterTurnClockwise(*image);
}

ImageRef QuarterTurnClockwise(const Image& image) {
  const PixelBuffer& src = image.bitmap();
  const int w = src.width;
  const int h = src.height;
  const size_t bpp = static_cast<size_t>(platform::BytesPerPixel(src.format));
  // Width and height swap. The buffer can start uninitialised because the loops write each output
  // pixel exactly once: in a 3 x 2 source, (0, 0) goes to (1, 0) and (2, 1) to (0, 2).
  PixelBuffer out = PixelBuffer::MakeUninitialised(h, w, src.format);
  // Clockwise: source (x, y) goes to (h - 1 - y, x). In tiles, so that the
  // rows read and the rows written both stay in the cache.
  constexpr int kTile = 64;
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(h, y0 + kTile);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(w, x0 + kTile);
      for (int x = x0; x < x1; ++x) {
        // Source column x becomes output row x, filled from right to left as y grows.
        uint8_t* row = out.row(x);
        for (int y = y0; y < y1; ++y) std::memcpy(row + bpp * (h - 1 - y), src.row(y) + bpp * x, bpp);
      }
    }
  }
  return Image::Make(std::move(out), 1);
}

// The error pointer must not be null, since each failure writes through it unchecked. Checks run
// from cheap to costly, so the size limits are tested on the header before any pixels are decoded.
ImageRef LoadCardPhoto(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = std::filesystem::exists(path, ec) ? "cannot read " + path + ": not a regular file"
                                               : "cannot read " + path + ": no such file";
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!platform::ReadFileBytes(path, &bytes)) {
    *error = "cannot read " + path + ": unreadable or larger than 256 MB";
    return nullptr;
  }
  if (bytes.empty()) {
    *error = "cannot read " + path + ": the file is empty";
    return nullptr;
  }
  if (platform::SniffImageFormat(bytes.data(), bytes.size()) == platform::ImageFormat::kUnknown) {
    *error = "cannot read " + path + ": not a JPEG or PNG image";
    return nullptr;
  }
  int width = 0;
  int height = 0;
  std::string reason;
  if (!platform::ReadImageHeader(bytes.data(), bytes.size(), &width, &height, &reason)) {
    *error = "cannot read " + path + ": " + (reason.empty() ? "damaged image header" : reason);
    return nullptr;
  }
  // Sorting the sides lets the minimum apply either way round: 120 x 160 passes, while 150 x 150
  // fails on its long side.
  const int longSide = width > height ? width : height;
  const int shortSide = width > height ? height : width;
  // Both limits are needed: 10000 x 8000 passes the side limit, but its 80 million pixels exceed
  // 64 million.
  if (width > kMaxPhotoSide || height > kMaxPhotoSide ||
      static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) > kMaxPhotoPixels) {
    *error = path + ": image too large: " + std::to_string(width) + " x " + std::to_string(height) +
             " (at most " + std::to_string(kMaxPhotoSide) + " pixels a side and 64 megapixels)";
    return nullptr;
  }
  if (longSide < kMinPhotoLongSide || shortSide < kMinPhotoShortSide) {
    *error = path + ": image too small: " + std::to_string(width) + " x " + std::to_string(height) +
             " (at least " + std::to_string(kMinPhotoLongSide) + " x " + std::to_string(kMinPhotoShortSide) + ")";
    return nullptr;
  }
  platform::ImageLimits limits;
  limits.maxSide = kMaxPhotoSide;
  limits.maxPixels = kMaxPhotoPixels;
  ImageRef image = platform::DecodeImage(bytes, &reason, limits);
  if (image == nullptr) {
    *error = "cannot read " + path + ": " + (reason.empty() ? "damaged image" : reason);
    return nullptr;
  }
  // The tag must be applied before the landscape test, which compares stored sides: a 4000 x 3000
  // bitmap tagged with a quarter turn shows as 3000 x 4000 and still needs turning.
  ImageRef upright = UprightImage(*image);
  if (upright == nullptr) {
    *error = "cannot read " + path + ": the image cannot be drawn";
    return nullptr;
  }
  return LandscapeImage(upright);
}

}  // namespace cardscan
