/*
 * Lets the user choose between the camera and the photo library, and pushes the matching kit
 * screen. Both buttons come from createButton and call back through weak pointers. The camera path
 * pushes at once; the library path goes through the inherited picker, comes back in onGetImage,
 * and pushes the run screen after the picker is dismissed. The flag set by setModeControllerShowed
 * spans the picker's life: selectCardImage raises it and both outcomes of onGetImage lower it.
 */
#include "kit/select_recognize_source_controller.h"

#include <cmath>

#include "kit/add_title_view.h"
#include "kit/global_resource.h"
#include "kit/kit_navigation.h"
#include "kit/kit_resources.h"
#include "kit/recognize4ios.h"
#include "kit/select_view_controller.h"
#include "platform/ui/navigation_controller.h"

namespace kit {

namespace ui = platform::ui;

void selectRecognizeSourceController::viewDidLoad() {
  pickImageController::viewDidLoad();
  createSubControls();
  setDefaultBackground();
  // The bar item belongs to this screen, so a strong capture in its callback could keep the screen
  // alive for good.
  std::weak_ptr<selectRecognizeSourceController> weak =
      std::static_pointer_cast<selectRecognizeSourceController>(shared_from_this());
  AddTitleView::setleftBarButtonItem(*this, RecognizeText("Back"), "back_normal", "back_highlight", [weak] {
    if (auto self = weak.lock()) self->backAction();
  });
  // Without bIOS7 the bar is moved to y 20; its x and size stay as they were.
  if (!globalResource::shareInstance()->bIOS7()) {
    if (auto nav = navigationController()) {
      auto bar = nav->navigationBar();
      platform::Rect frame = bar->frame();
      frame.origin.y = 20;
      bar->setFrame(frame);
    }
  }
}

void selectRecognizeSourceController::viewWillAppear(bool animated) {
  pickImageController::viewWillAppear(animated);
  // Done at each appearance, so the bar returns even if a screen shown in between has hidden it.
  if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

void selectRecognizeSourceController::createSubControls() {
  auto root = view();
  root->setBackgroundColor(platform::WhiteColor());
  // Rounded down to a whole point: a 375-point view gives 87, not 87.5. This x and the 200 x 60
  // size hold only when the normal image fails to load, since createButton otherwise replaces
  // them.
  double x = std::floor((root->bounds().size.width - 200) / 2);
  std::weak_ptr<selectRecognizeSourceController> weak =
      std::static_pointer_cast<selectRecognizeSourceController>(shared_from_this());
  auto take = createButton({{x, 100}, {200, 60}}, std::nullopt, platform::BlueColor(), "takephoto_normalstate",
                           "takephoto_highlightstate", [weak] {
                             if (auto self = weak.lock()) self->takeCardImage();
                           });
  auto select = createButton({{x, 260}, {200, 60}}, std::nullopt, platform::BlueColor(), "selectphoto_normalstate",
                             "selectphoto_highlightstate", [weak] {
                               if (auto self = weak.lock()) self->selectCardImage();
                             });
  root->addSubview(take);
  root->addSubview(select);
}

std::shared_ptr<ui::Button> selectRecognizeSourceController::createButton(platform::Rect frame,
                                                                          const std::optional<std::string>& title,
                                                                          const platform::Color& titleColor,
                                                                          const std::string& normalImageName,
                                                                          const std::string& focusImageName,
                                                                          std::function<void()> callBack) {
  // Starts with an empty frame because the image may still change the size; the final frame is set
  // last.
  auto button = std::make_shared<ui::Button>(platform::Rect{}, ui::ButtonType::kCustom);
  if (title && !title->empty()) {
    button->setTitle(*title, ui::kControlStateNormal);
    button->setTitleColor(titleColor, ui::kControlStateNormal);
  }
  if (!normalImageName.empty()) {
    auto image = globalFunction::loadImageCapInsetsResizingModeNeedForce2Retia(normalImageName, {},
                                                                               kResizingModeStretch, true);
    button->setBackgroundImage(image, ui::kControlStateNormal);
    // The image's own size wins over the requested one and x is recomputed, while y is kept. A
    // 120-point image in a 320-point view lands at x 100. If loading fails, the caller's frame
    // stands.
    if (image) {
      frame.size = image->size();
      frame.origin.x = (view()->bounds().size.width - image->size().width) / 2;
    }
  }
  if (!focusImageName.empty()) {
    button->setBackgroundImage(
        globalFunction::loadImageCapInsetsResizingModeNeedForce2Retia(focusImageName, {}, kResizingModeStretch, true),
        ui::kControlStateHighlighted);
  }
  // Calling an empty std::function throws, so a button without a callback gets no action.
  if (callBack) {
    button->addAction([callBack](ui::Control&) { callBack(); }, ui::kControlEventTouchUpInside);
  }
  button->setFrame(frame);
  return button;
}

void selectRecognizeSourceController::takeCardImage() {
  auto nav = navigationController();
  // Each tap makes a new camera screen. Nothing is pushed when no maker delivers one or this
  // screen is not on a stack.
  auto camera = Recognize4IOS::makeCameraScreen();
  if (nav && camera) nav->pushViewController(camera, true);
}

void selectRecognizeSourceController::selectCardImage() {
  // Raised before the picker starts; onGetImage lowers it once the picker has been dismissed.
  setModeControllerShowed(true);
  startGetImage();
}

void selectRecognizeSourceController::onGetImage(const platform::ImageRef& image) {
  if (!image) {
    // A picker that gave no photo is dismissed all the same, so the screen
    // stays usable.
    dismissPicker([weak = std::weak_ptr<selectRecognizeSourceController>(
                       std::static_pointer_cast<selectRecognizeSourceController>(shared_from_this()))] {
      if (auto self = weak.lock()) self->setModeControllerShowed(false);
    });
    return;
  }
  // Made before the dismissal so the photo's preview work can begin while the picker goes away.
  // The lambda holds the run screen strongly, as nothing else here keeps it alive until the push.
  auto run = Recognize4IOS::makeRunScreen(image);
  std::weak_ptr<selectRecognizeSourceController> weak =
      std::static_pointer_cast<selectRecognizeSourceController>(shared_from_this());
  dismissPicker([weak, run] {
    auto self = weak.lock();
    if (!self) return;
    if (auto nav = self->navigationController(); nav && run) nav->pushViewController(run, true);
    // Lowered even when no run screen could be made or pushed, so this screen does not stay marked
    // as showing the picker.
    self->setModeControllerShowed(false);
  });
}

void selectRecognizeSourceController::backAction() {
  // The bar belongs to the stack and is shared with the other screens, so its look is restored
  // while this screen can still reach it.
  if (auto nav = navigationController()) globalFunction::restore2Default(nav->navigationBar().get());
  back();
}

}  // namespace kit
