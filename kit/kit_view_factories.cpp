// The kit's button and background factories.
#include "kit/kit_view_factories.h"

#include "kit/kit_resources.h"
#include "platform/foundation/color.h"
#include "platform/ui/render.h"
#include "platform/ui/screen.h"

namespace kit::globalFunction {

namespace ui = platform::ui;

std::shared_ptr<ui::Button> createButton(const std::optional<std::string>& title, const std::string& normalImageName,
                                         const std::string& highLightImageName) {
  auto button = std::make_shared<ui::Button>(platform::Rect{}, ui::ButtonType::kCustom);
  if (title) button->setTitle(*title, ui::kControlStateNormal);
  // An empty name leaves that state's background unset. The images come from loadRecognizeImage
  // directly, without the scale-2 remake or the en.lproj fallback of loadImage.
  if (!normalImageName.empty()) {
    button->setBackgroundImage(loadRecognizeImage(normalImageName), ui::kControlStateNormal);
  }
  if (!highLightImageName.empty()) {
    button->setBackgroundImage(loadRecognizeImage(highLightImageName), ui::kControlStateHighlighted);
  }
  button->setTitleColor(platform::BlackColor(), ui::kControlStateNormal);
  return button;
}

namespace {

std::shared_ptr<ui::ImageView> BackgroundView(const platform::Rect& frame, const platform::ImageRef& image) {
  auto view = std::make_shared<ui::ImageView>(frame);
  // With tile mode and zero insets, RemakeAtScale2 makes the image resizable only from version 6
  // on, so the image view itself can repeat it. Below 6 the image stays plain and the pattern
  // colour does the repeating.
  if (ui::SystemMajorVersion() >= 6) {
    view->setImage(image);
  } else {
    view->setBackgroundColor(platform::PatternColor(image));
  }
  return view;
}

}  // namespace

std::shared_ptr<ui::ImageView> getBackgroundImageView(const platform::Rect& frame, const std::string& imageName) {
  return BackgroundView(frame, loadImage(imageName, {}, kResizingModeTile));
}

std::shared_ptr<ui::ImageView> getDefaultBackgroundImageView(const platform::Rect& frame) {
  // Forcing matters on a scale 1 screen, where loadImage returns the image unchanged: 640 pixels
  // wide then counts as 320 points there too, so the tiles have the same size on every screen.
  return BackgroundView(frame,
                        loadImageCapInsetsResizingModeNeedForce2Retia("card_edit_bk", {}, kResizingModeTile, true));
}

platform::ImageRef renderView2Image(const ui::View* view) {
  if (view == nullptr) return nullptr;
  // Scale 1 gives one pixel per point, whatever the screen's scale.
  return ui::SnapshotView(view, 1);
}

}  // namespace kit::globalFunction
