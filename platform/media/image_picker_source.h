// What the image picker picks from, apart from its screen: which sources are
// available, the photos of the library (<home>/Pictures, newest first) and the
// information a chosen photo is handed over with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/value.h"

namespace platform {

enum class ImagePickerSourceType { kPhotoLibrary = 0, kCamera = 1, kSavedPhotosAlbum = 2 };

// Keys of the information of a chosen photo, and the media type of an image.
inline constexpr char kImagePickerControllerOriginalImage[] = "UIImagePickerControllerOriginalImage";
inline constexpr char kImagePickerControllerMediaType[] = "UIImagePickerControllerMediaType";
inline constexpr char kImagePickerMediaTypeImage[] = "public.image";

// The photo library and the saved-photos album are available unless a test
// says not; the camera when it has a photo.
bool IsImagePickerSourceTypeAvailable(ImagePickerSourceType source);
// Hook for tests: makes the photo library and the saved-photos album
// unavailable (false) or available again (true).
void SetPhotoLibraryAvailable(bool available);

// <home>/Pictures (not created).
std::filesystem::path PicturesDirectory();

// The library's JPEG and PNG photos, newest first (modification time, then name).
std::vector<std::filesystem::path> PhotoLibraryItems();

// The information of a chosen photo: the image (an ImageRef object value,
// its EXIF orientation kept) under kImagePickerControllerOriginalImage and
// kImagePickerMediaTypeImage under kImagePickerControllerMediaType. nullopt,
// with a reason in *error, when the photo cannot be read.
std::optional<ValueDictionary> ImagePickerInfoForPhoto(const std::filesystem::path& photo,
                                                       std::string* error = nullptr);

}  // namespace platform
