// image_conversions.cpp: platform images to and from the engine's buffers.

#include "kit/image_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/image/ink_channel.h"
#include "kit/image_scaling.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/debug_log.h"

namespace kit {

using platform::Image;
using platform::ImageRef;
using platform::PixelFormat;

ImageRef imageByScalingProportionallyToSize(const Image* image, const platform::Size& size) {
  return ScaleImageInto(image, size, ScaleMode::kFit);
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KIT_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define KIT_AVX2_CLONE
#endif

// The first three bytes of each of w 4-byte pixels, in their order or
// mirrored. Also compiled for AVX2, chosen at load time: a byte copy, the same
// at any width.
KIT_AVX2_CLONE void PackRow(const uint8_t* row, uint8_t* o, int w) {
  for (int x = 0; x < w; ++x) o[3 * x] = row[4 * x], o[3 * x + 1] = row[4 * x + 1], o[3 * x + 2] = row[4 * x + 2];
}

KIT_AVX2_CLONE void PackRowMirrored(const uint8_t* row, uint8_t* o, int w) {
  for (int x = 0; x < w; ++x) {
    const uint8_t* p = row + 4 * (w - 1 - x);
    o[3 * x] = p[0], o[3 * x + 1] = p[1], o[3 * x + 2] = p[2];
  }
}

// The first three bytes of every 4-byte pixel, rows from the top; each row
// mirrored when `mirrored`. Through one row's copy into a reserved buffer, so
// nothing is zeroed first.
std::vector<uint8_t> PackThreeBytes(const platform::PixelBuffer& bgra, bool mirrored) {
  const int w = bgra.width;
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(w) * bgra.height * 3);
  std::vector<uint8_t> packed(static_cast<size_t>(w) * 3);
  for (int y = 0; y < bgra.height; ++y) {
    (mirrored ? PackRowMirrored : PackRow)(bgra.row(y), packed.data(), w);
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

// The image's bitmap as 32-bit blue, green, red, alpha pixels: the bitmap
// itself when it is one already (no copy), else a converted copy in *held.
const platform::PixelBuffer& AsBGRA(const Image& image, platform::PixelBuffer* held) {
  const platform::PixelBuffer& bitmap = image.bitmap();
  if (bitmap.format == PixelFormat::kBGRA8) return bitmap;
  *held = platform::ConvertPixels(bitmap, PixelFormat::kBGRA8);
  return *held;
}

// out[i] = in[n - 1 - i]. Also compiled for AVX2, chosen at load time: the
// baseline build moves the bytes one at a time.
KIT_AVX2_CLONE void ReverseBytes(const uint8_t* in, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = in[n - 1 - i];
}

}  // namespace

std::vector<uint8_t> convertToRGBData(const Image* image, int* length) {
  if (length != nullptr) *length = 0;
  if (image == nullptr) return {};
  platform::PixelBuffer held;
  std::vector<uint8_t> out = PackThreeBytes(AsBGRA(*image, &held), false);
  if (length != nullptr) *length = static_cast<int>(out.size());
  return out;
}

void revertRGBLineRowDataArr(uint8_t* data, int height, int width) {
  if (data == nullptr || height <= 0 || width <= 0) return;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    uint8_t* line = data + static_cast<size_t>(y) * width * 3;
    for (int k = 0; k < width; ++k) std::memcpy(&row[static_cast<size_t>(width - 1 - k) * 3], line + 3 * k, 3);
    std::memcpy(line, row.data(), row.size());
  }
}

ImageRef convertFromRGBData(const std::vector<uint8_t>& data, int width, int height) {
  if (width <= 0 || height <= 0 || data.size() < static_cast<size_t>(width) * height * 3) return nullptr;
  platform::PixelBuffer pixels = platform::PixelBuffer::Make(width, height, PixelFormat::kRGB8);
  std::memcpy(pixels.pixels.data(), data.data(), static_cast<size_t>(width) * height * 3);
  return Image::Make(std::move(pixels), 1);
}

std::vector<uint8_t> MakeEnginePreview(const Image* photo) {
  // imageByScalingProportionallyToSize, convertToRGBData and
  // revertRGBLineRowDataArr in one: the canvas's pixels are read in place.
  auto canvas = DrawScaledInto(photo, platform::Size{kEnginePreviewCols, kEnginePreviewRows}, ScaleMode::kFit);
  if (canvas == nullptr) return {};
  const platform::PixelBuffer& pixels = canvas->context().pixels();
  if (pixels.width != kEnginePreviewCols || pixels.height != kEnginePreviewRows ||
      pixels.format != PixelFormat::kBGRA8) {
    return {};
  }
  return PackThreeBytes(pixels, true);
}

std::vector<uint8_t> MakeEngineGreyImage(const Image* photo) {
  if (photo == nullptr) return {};
  const double w = photo->pixelWidth();
  const double h = photo->pixelHeight();
  if (!(w > 0) || !(h > 0)) return {};
  auto context = platform::BitmapContext::Create(kEngineGreyCols, kEngineGreyRows, PixelFormat::kGrey8);
  if (context == nullptr) {
    platform::DebugLog("Failed to create bitmap!");
    return {};
  }
  double targetW = kEngineGreyCols;
  double targetH = kEngineGreyRows;
  platform::AffineTransform t = platform::AffineIdentity();
  if (w < h) {
    t = platform::Translate(t, kEngineGreyCols, 0);
    t = platform::Rotate(t, M_PI / 2);
    std::swap(targetW, targetH);
  }
  t = platform::Scale(t, targetW / w, targetH / h);
  // A card of deep colour is read with one channel's help (InkChannelOfRegion,
  // engine::InkGreyOf): the photo is drawn in colour and each pixel projected.
  const int channel = InkChannelOfRegion(*photo, platform::Rect{{0, 0}, {w, h}});
  if (channel >= 0) {
    auto colour = platform::BitmapContext::Create(kEngineGreyCols, kEngineGreyRows, PixelFormat::kBGRA8);
    if (colour != nullptr) {
      colour->concatCTM(t);
      colour->drawImage(platform::Rect{{0, 0}, {w, h}}, photo);
      const platform::PixelBuffer& bgra = colour->pixels();
      std::vector<uint8_t> out(static_cast<size_t>(kEngineGreyCols) * kEngineGreyRows);
      for (int y = 0; y < kEngineGreyRows; ++y) {
        const uint8_t* row = bgra.row(y);
        uint8_t* o = out.data() + static_cast<size_t>(y) * kEngineGreyCols;
        for (int x = 0; x < kEngineGreyCols; ++x) {
          const uint8_t* p = row + 4 * (kEngineGreyCols - 1 - x);  // blue, green, red, alpha
          const uint8_t rgb[3] = {p[2], p[1], p[0]};
          o[x] = engine::InkGreyOf(rgb, channel);
        }
      }
      return out;
    }
  }
  context->concatCTM(t);
  // A new context is clear already: the photo is drawn straight onto it.
  context->drawImage(platform::Rect{{0, 0}, {w, h}}, photo);
  // Mirrored row by row into the engine's buffer, through one row's copy
  // (reserved, so nothing is zeroed first).
  const platform::PixelBuffer& grey = context->pixels();
  std::vector<uint8_t> mirrored;
  mirrored.reserve(static_cast<size_t>(kEngineGreyCols) * kEngineGreyRows);
  uint8_t row[kEngineGreyCols];
  for (int y = 0; y < kEngineGreyRows; ++y) {
    ReverseBytes(grey.row(y), row, kEngineGreyCols);
    mirrored.insert(mirrored.end(), row, row + kEngineGreyCols);
  }
  return mirrored;
}

int InkChannelOfRegion(const Image& photo, const platform::Rect& region) {
  const platform::PixelBuffer& bitmap = photo.bitmap();
  if (bitmap.format != PixelFormat::kRGB8 && bitmap.format != PixelFormat::kRGBA8) return -1;
  engine::ColourWindow window;
  window.pixels = bitmap.pixels.data();
  window.stride = bitmap.bytesPerRow;
  window.bytesPerPixel = bitmap.format == PixelFormat::kRGB8 ? 3 : 4;
  const double x = region.origin.x, y = region.origin.y, w = region.size.width, h = region.size.height;
  window.x0 = std::clamp(static_cast<int>(x + w / 4), 0, bitmap.width);
  window.x1 = std::clamp(static_cast<int>(x + 3 * w / 4), 0, bitmap.width);
  window.y0 = std::clamp(static_cast<int>(y + h / 4), 0, bitmap.height);
  window.y1 = std::clamp(static_cast<int>(y + 3 * h / 4), 0, bitmap.height);
  return engine::ChooseInkChannel(window);
}

}  // namespace kit
