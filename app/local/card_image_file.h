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

// The picture name for a card saved now: the time in whole milliseconds since
// 1970; when that file exists already (two saves within one millisecond) the
// next free millisecond, so no card's picture is ever overwritten.
std::string NewCardImageName();

// Draws `image` stretched over 400 x 240 (white when there is none) and
// writes it as a JPEG of the highest quality, atomically. False when the
// file could not be written.
bool WriteCardImageFile(const platform::ImageRef& image, const std::string& picName);

}  // namespace app
