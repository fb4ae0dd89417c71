// pickImageController: the base of screens that obtain a card photo. It
// presents the photo-library picker and hands the chosen photo to onGetImage,
// which subclasses override (and which dismiss the picker).
#pragma once

#include <memory>
#include <string>

#include "kit/common_ui_base_view_controller.h"
#include "platform/foundation/image.h"
#include "platform/media/image_picker.h"

namespace kit {

class pickImageController : public commonUIBaseViewController, public platform::ImagePickerControllerDelegate {
 public:
  pickImageController() = default;
  pickImageController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle)
      : commonUIBaseViewController(std::move(layoutName), std::move(bundle)) {}
  std::string className() const override { return "pickImageController"; }

  // With the photo library available: the view stops taking touches and a
  // new picker (delegate this screen) is presented, animated. Otherwise
  // nothing happens.
  void startGetImage();

  // A photo was chosen: backFromImagePickController, onGetImage with it (or
  // nullptr), then the view takes touches again.
  void imagePickerController(platform::ImagePickerController& picker, const platform::ValueDictionary& info) override;
  // Cancelled: the picker is dismissed, then the view takes touches again,
  // the picker is forgotten and modeControllerShowed cleared.
  void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
  // From system version 7: the light status bar style again, animated.
  void backFromImagePickController();

  // The picked photo (nullptr when the picker gave none). Base: clears
  // modeControllerShowed.
  virtual void onGetImage(const platform::ImageRef& image);

  bool modeControllerShowed() const { return modeControllerShowed_; }
  void setModeControllerShowed(bool shown) { modeControllerShowed_ = shown; }
  const std::shared_ptr<platform::ImagePickerController>& imagePickController() const { return imagePickController_; }

 protected:
  // Dismisses the presented picker, animated, then runs `then` (may be null).
  void dismissPicker(std::function<void()> then);

 private:
  std::shared_ptr<platform::ImagePickerController> imagePickController_;
  bool modeControllerShowed_ = false;
};

}  // namespace kit
