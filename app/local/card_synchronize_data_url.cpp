// The upload screen's picture helpers: a picture as a data address.
#include "app/local/card_synchronize_view_controller.h"

#include "platform/foundation/base64.h"
#include "platform/foundation/image_codec.h"

namespace app {

// Judged by the pixel format alone: an RGBA8 picture counts even when each of its pixels is
// opaque.
bool CardSynchronizeViewController::imageHasAlpha(const platform::ImageRef& image) {
  if (image == nullptr) return false;
  const platform::PixelFormat format = image->bitmap().format;
  return format == platform::PixelFormat::kRGBA8 || format == platform::PixelFormat::kBGRA8;
}

std::string CardSynchronizeViewController::image2DataURL(const platform::ImageRef& image) {
  if (image == nullptr) return "";
  // One flag picks both encoder and media type, so they agree. PNG keeps the alpha channel, which
  // JPEG can't store.
  const bool alpha = imageHasAlpha(image);
  std::vector<uint8_t> data = alpha ? platform::EncodePng(image.get()) : platform::EncodeJpeg(image.get(), 1.0);
  // A failed encoding gives "", like a null picture.
  if (data.empty()) return "";
  return std::string("data:") + (alpha ? "image/png" : "image/jpeg") + ";base64," + platform::Base64Encode(data);
}

}  // namespace app
