/*
 * Answers which picker sources are available, lists the library's photos and packs a chosen one
 * into the dictionary the delegate receives.
 */
#include "platform/media/image_picker_source.h"

#include <atomic>

#include "platform/foundation/app_home.h"
#include "platform/foundation/image_codec.h"
#include "platform/media/camera_photo.h"

namespace platform {
namespace {

// Atomic, so the hook may change it on one thread while another asks.
std::atomic<bool> gLibraryAvailable{true};

}  // namespace

bool IsImagePickerSourceTypeAvailable(ImagePickerSourceType source) {
  switch (source) {
    case ImagePickerSourceType::kPhotoLibrary:
    case ImagePickerSourceType::kSavedPhotosAlbum:
      return gLibraryAvailable;
    // The camera depends only on finding a photo for it; the library flag has no effect here.
    case ImagePickerSourceType::kCamera:
      return FindCameraPhoto().has_value();
  }
  return false;
}

void SetPhotoLibraryAvailable(bool available) { gLibraryAvailable = available; }

std::filesystem::path PicturesDirectory() { return HomeDirectory() / "Pictures"; }

std::vector<std::filesystem::path> PhotoLibraryItems() { return PhotoFilesNewestFirst(PicturesDirectory()); }

std::optional<ValueDictionary> ImagePickerInfoForPhoto(const std::filesystem::path& photo, std::string* error) {
  ImageRef image = ReadImageFile(photo, error);
  if (!image) return std::nullopt;
  ValueDictionary info;
  // The text beside the image is a description such as "<image a.jpg>".
  info[kImagePickerControllerOriginalImage] = Value::Object(image, "<image " + photo.filename().string() + ">");
  info[kImagePickerControllerMediaType] = kImagePickerMediaTypeImage;
  return info;
}

}  // namespace platform
