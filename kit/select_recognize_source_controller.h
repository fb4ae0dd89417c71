// selectRecognizeSourceController: a small source-choice screen with two
// large buttons, one that opens the camera screen and one that picks a photo
// from the library and opens the recognition run screen with it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/pick_image_controller.h"
#include "platform/ui/button.h"

namespace kit {

class selectRecognizeSourceController : public pickImageController {
 public:
  selectRecognizeSourceController() = default;
  std::string className() const override { return "selectRecognizeSourceController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The two source buttons, centred, at y 100 and 260.
  void createSubControls();
  // A custom button; a named normal image gives it its size (halved on every
  // screen) and centres it across the view.
  std::shared_ptr<platform::ui::Button> createButton(platform::Rect frame, const std::optional<std::string>& title,
                                                     const platform::Color& titleColor,
                                                     const std::string& normalImageName,
                                                     const std::string& focusImageName,
                                                     std::function<void()> callBack);

  // Pushes a camera screen, animated.
  void takeCardImage();
  // Presents the photo-library picker.
  void selectCardImage();
  // A picked photo: the picker is dismissed, then a run screen given the
  // photo is pushed. No photo: the picker is dismissed only.
  void onGetImage(const platform::ImageRef& image) override;
  // The bar's default look again, then a pop.
  void backAction();
};

}  // namespace kit
