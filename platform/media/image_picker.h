// The image picker's screen: a navigation stack whose root lists the photo
// library (<home>/Pictures, newest first) in four columns under the title
// "照片" ("Photos" unless the first preferred language is Chinese), with a
// "取消" ("Cancel") button on the right.
//
// Each photo is an image view named by its file name, so TapTitle("a.jpg")
// chooses it. A choice hands the delegate the photo's information
// (ImagePickerInfoForPhoto: the original image with its EXIF orientation and
// the image media type); the cancel button tells the delegate so. The picker
// never dismisses itself: whoever presented it does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/value.h"
#include "platform/media/image_picker_source.h"
#include "platform/ui/navigation_controller.h"

namespace platform {

class ImagePickerController;

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  // A photo was chosen; `info` as ImagePickerInfoForPhoto gives it.
  virtual void imagePickerController(ImagePickerController& /*picker*/, const ValueDictionary& /*info*/) {}
  virtual void imagePickerControllerDidCancel(ImagePickerController& /*picker*/) {}
};

// Points between photos and around the grid.
inline constexpr double kImagePickerSpacing = 4;
inline constexpr int kImagePickerColumns = 4;

class ImagePickerController : public ui::NavigationController {
 public:
  // Make with std::make_shared; the library is read when the view loads.
  ImagePickerController();
  std::string className() const override { return "ImagePickerController"; }

  // Only the photo library and the saved-photos album list anything here.
  ImagePickerSourceType sourceType = ImagePickerSourceType::kPhotoLibrary;
  bool allowsEditing = false;
  // Held weakly, like every delegate.
  std::weak_ptr<ImagePickerControllerDelegate> pickerDelegate;

  // The photos the grid shows, in order (read when the album's view loads).
  std::vector<std::filesystem::path> photos();

  // What a tap on a photo or on the cancel button does. A photo that can no
  // longer be read is reported with a debug line and sends nothing.
  void choosePhoto(const std::filesystem::path& photo);
  void cancel();
};

// The album screen's title for the current preferred languages.
std::string ImagePickerTitle();
std::string ImagePickerCancelTitle();

}  // namespace platform
