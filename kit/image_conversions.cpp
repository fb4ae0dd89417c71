// image_conversions.cpp: platform images to and from the engine's buffers.

#include "kit/image_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

std::vector<uint8_t> convertToRGBData(const Image* image, int* length) {
  std::vector<uint8_t> out;
  if (length != nullptr) *length = 0;
  if (image == nullptr) return out;
  const platform::PixelBuffer& bitmap = image->bitmap();
  const platform::PixelBuffer bgra =
      bitmap.format == PixelFormat::kBGRA8 ? bitmap : platform::ConvertPixels(bitmap, PixelFormat::kBGRA8);
  const size_t count = static_cast<size_t>(bgra.width) * bgra.height;
  out.resize(count * 3);
  for (int y = 0; y < bgra.height; ++y) {
    const uint8_t* row = bgra.row(y);
    uint8_t* o = out.data() + static_cast<size_t>(y) * bgra.width * 3;
    for (int x = 0; x < bgra.width; ++x) std::memcpy(o + 3 * x, row + 4 * x, 3);
  }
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
  ImageRef scaled = imageByScalingProportionallyToSize(photo, platform::Size{kEnginePreviewCols, kEnginePreviewRows});
  if (scaled == nullptr) return {};
  int length = 0;
  std::vector<uint8_t> preview = convertToRGBData(scaled.get(), &length);
  if (length != kEnginePreviewCols * kEnginePreviewRows * 3) return {};
  revertRGBLineRowDataArr(preview.data(), kEnginePreviewRows, kEnginePreviewCols);
  return preview;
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
  context->concatCTM(t);
  context->clearRect(platform::Rect{{0, 0}, {w, h}});
  context->drawImage(platform::Rect{{0, 0}, {w, h}}, photo);
  const platform::PixelBuffer& grey = context->pixels();
  std::vector<uint8_t> out(static_cast<size_t>(kEngineGreyCols) * kEngineGreyRows);
  for (int y = 0; y < kEngineGreyRows; ++y) {
    const uint8_t* row = grey.row(y);
    uint8_t* o = out.data() + static_cast<size_t>(y) * kEngineGreyCols;
    for (int x = 0; x < kEngineGreyCols; ++x) o[x] = row[kEngineGreyCols - 1 - x];
  }
  return out;
}

}  // namespace kit
