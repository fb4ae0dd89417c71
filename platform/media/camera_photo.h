// The photo the camera stand-in sees: the file named by CARD_CAMERA_PHOTO,
// else the newest JPEG or PNG in <home>/Camera (by modification time, then
// by name).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/foundation/image.h"

namespace platform {

// <home>/Camera (not created).
std::filesystem::path CameraPhotoDirectory();

// The camera's photo file, nullopt when there is none.
std::optional<std::filesystem::path> FindCameraPhoto();

// The JPEG and PNG files of `folder` (by name ending, any case), newest first:
// by modification time, then by name, the later first.
std::vector<std::filesystem::path> PhotoFilesNewestFirst(const std::filesystem::path& folder);

// The photo as a still picture: the file's own bytes when it is a JPEG, a
// PNG encoded as JPEG. Empty when the file cannot be read or decoded.
std::vector<uint8_t> CameraPhotoJpeg(const std::filesystem::path& photo);

// A `width` x `height` BGRA frame of the photo, scaled to fill it (the
// middle kept, the overflow cut). Empty when the photo cannot be decoded.
PixelBuffer CameraPhotoFrame(const std::filesystem::path& photo, int width, int height);

}  // namespace platform
