#include "app/local/card_image_file.h"

#include "platform/foundation/app_home.h"
#include "platform/foundation/image_named.h"

namespace app {

std::optional<std::filesystem::path> CardImageFilePath(const std::optional<std::string>& picName) {
  if (!picName || picName->empty()) return std::nullopt;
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

}  // namespace app
