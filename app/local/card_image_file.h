// CardImageFile: the JPEG of a card stored from a recognition result,
// Documents/<pic_name>.jpg in the application's home. A card typed in by
// hand has none.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/image.h"

namespace app {

// The file of a card's picture name; nullopt for a name that is empty or
// could leave the documents folder ("/", "\", ".." or a NUL).
std::optional<std::filesystem::path> CardImageFilePath(const std::optional<std::string>& picName);

// The card's picture; nullptr when it has no file or the file is not a picture.
platform::ImageRef ReadCardImageFile(const std::optional<std::string>& picName);

}  // namespace app
