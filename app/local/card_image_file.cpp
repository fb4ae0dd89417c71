/*
 * Names, reads and writes the JPEG files of cards in the documents folder. Reading and writing
 * both go through CardImageFilePath, so a picture name it turns down is neither opened nor
 * written. A new name is not reserved: it stays free until WriteCardImageFile has stored a file
 * under it.
 */
#include "app/local/card_image_file.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/app_home.h"
#include "platform/foundation/atomic_file.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/image_named.h"

namespace app {

std::optional<std::filesystem::path> CardImageFilePath(const std::optional<std::string>& picName) {
  if (!picName || picName->empty()) return std::nullopt;
  // The length 3 is given because the set ends in a NUL that must be searched for too.
  if (picName->find_first_of(std::string("/\\\0", 3)) != std::string::npos) return std::nullopt;
  if (*picName == "." || *picName == "..") return std::nullopt;
  return platform::DocumentsDirectory() / (*picName + ".jpg");
}

platform::ImageRef ReadCardImageFile(const std::optional<std::string>& picName) {
  std::optional<std::filesystem::path> file = CardImageFilePath(picName);
  if (!file) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) return nullptr;
  return platform::ImageWithContentsOfFile(*file);
}

std::string NewCardImageName() {
  // Rounds to the nearest millisecond: 1.2346 s gives 1235.
  double ms = std::floor(platform::Now() * 1000 + 0.5);
  for (;;) {
    char name[32];
    std::snprintf(name, sizeof name, "%.0f", ms);
    std::error_code ec;
    if (!std::filesystem::exists(platform::DocumentsDirectory() / (std::string(name) + ".jpg"), ec)) return name;
    ms += 1;
  }
}

bool WriteCardImageFile(const platform::ImageRef& image, const std::string& picName) {
  const std::optional<std::filesystem::path> path = CardImageFilePath(picName);
  if (!path) return false;
  auto ctx = platform::ImageContext::Begin(platform::MakeSize(400, 240), true, 1);
  if (!ctx) return false;
  // JPEG has no transparency, so the white ground shows through clear parts of the picture.
  ctx->fillRect(platform::MakeRect(0, 0, 400, 240), platform::WhiteColor());
  if (image) ctx->drawImageInRect(image.get(), platform::MakeRect(0, 0, 400, 240));
  auto drawn = ctx->image();
  const std::vector<uint8_t> jpeg = platform::EncodeJpeg(drawn.get(), 1.0);
  if (jpeg.empty()) return false;
  std::error_code ec;
  // ec is not checked, since the write below reports whether the file could be stored.
  std::filesystem::create_directories(path->parent_path(), ec);
  return platform::WriteFileAtomically(path->string(), jpeg.data(), jpeg.size());
}

}  // namespace app
