// Helpers of the kit's screen tests that draw pictures: the screen saved
// under $CARD_SCREENS_DIR, and an RGB photo as an image.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/image.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/screen_picture.h"

namespace kittest {

// Draws the screen into $CARD_SCREENS_DIR/name when that is set.
inline void Picture(const std::string& name) {
  const char* dir = std::getenv("CARD_SCREENS_DIR");
  if (dir == nullptr || *dir == '\0') return;
  platform::ui::PrepareScreenPicture();
  const std::vector<uint8_t> png = platform::EncodePng(platform::ui::ScreenPicture().get());
  std::filesystem::create_directories(dir);
  std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// `rgb` (w x h, 3 bytes a pixel) as an image.
inline platform::ImageRef RgbPhoto(std::vector<uint8_t> rgb, int w, int h) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGB8);
  px.pixels.assign(rgb.begin(), rgb.end());
  return platform::Image::Make(std::move(px));
}

}  // namespace kittest
