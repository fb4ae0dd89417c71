/*
 * Runs one round of picking a photo. startGetImage turns touches off and presents a picker that
 * reports back here, by a choice or by a cancel, and both ways turn touches on again. After a
 * cancel the picker is dismissed and released here; after a choice it is still presented when
 * onGetImage runs, and dismissing it is left to the override through dismissPicker.
 */
#include "kit/pick_image_controller.h"

#include "kit/global_resource.h"
#include "platform/media/image_picker_source.h"
#include "platform/ui/application.h"

namespace kit {

namespace ui = platform::ui;

void pickImageController::startGetImage() {
  if (!platform::IsImagePickerSourceTypeAvailable(platform::ImagePickerSourceType::kPhotoLibrary)) return;
  view()->setUserInteractionEnabled(false);
  imagePickController_ = std::make_shared<platform::ImagePickerController>();
  imagePickController_->pickerDelegate =
      std::static_pointer_cast<pickImageController>(shared_from_this());
  presentViewController(imagePickController_, true);
}

void pickImageController::imagePickerController(platform::ImagePickerController& /*picker*/,
                                                const platform::ValueDictionary& info) {
  backFromImagePickController();
  // Stays null when the entry is absent or holds another type; onGetImage is still called, so
  // overrides must accept nullptr.
  platform::ImageRef image;
  auto it = info.find(platform::kImagePickerControllerOriginalImage);
  if (it != info.end()) {
    if (const auto* picked = it->second.object<platform::ImageRef>()) image = *picked;
  }
  onGetImage(image);
  view()->setUserInteractionEnabled(true);
}

void pickImageController::imagePickerControllerDidCancel(platform::ImagePickerController& /*picker*/) {
  backFromImagePickController();
  // The dismissal is animated and may end after this screen is gone. The weak pointer neither
  // keeps the screen alive nor touches it then.
  std::weak_ptr<pickImageController> weak = std::static_pointer_cast<pickImageController>(shared_from_this());
  dismissPicker([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->view()->setUserInteractionEnabled(true);
    self->imagePickController_.reset();
    self->modeControllerShowed_ = false;
  });
}

void pickImageController::dismissPicker(std::function<void()> then) {
  // With no picker on screen there is no dismissal to wait for, so the follow-up runs at once and
  // its cleanup is not lost.
  if (!imagePickController_ || !imagePickController_->presentingViewController()) {
    if (then) then();
    return;
  }
  dismissViewControllerAnimated(true, std::move(then));
}

void pickImageController::backFromImagePickController() {
  if (globalResource::shareInstance()->bIOS7()) {
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::kLightContent, true);
  }
}

// An override that does not call this base version must clear the flag itself.
void pickImageController::onGetImage(const platform::ImageRef& /*image*/) { modeControllerShowed_ = false; }

}  // namespace kit
