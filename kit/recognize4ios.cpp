/*
 * Opens the recognition flow on a navigation controller, pushing the run screen when a photo is
 * given and the camera screen otherwise. Each screen comes from a replaceable maker, with a
 * built-in controller when none is set. Before the push, startRecognize records in globalResource
 * the controller for the result and the one to go back to.
 */
#include "kit/recognize4ios.h"

#include "kit/global_resource.h"
#include "kit/kit_navigation.h"
#include "kit/select_view_controller.h"
#include "kit/take_photo_view_controller.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/application.h"

namespace kit {

namespace ui = platform::ui;

namespace {

// A function-local static is built on first use, so a maker can be set during static
// initialisation elsewhere. An empty function selects the built-in screen.
Recognize4IOS::CameraScreenMaker& CameraMaker() {
  static Recognize4IOS::CameraScreenMaker maker;
  return maker;
}

Recognize4IOS::RunScreenMaker& RunMaker() {
  static Recognize4IOS::RunScreenMaker maker;
  return maker;
}

}  // namespace

void Recognize4IOS::setCameraScreenMaker(CameraScreenMaker maker) { CameraMaker() = std::move(maker); }
void Recognize4IOS::setRunScreenMaker(RunScreenMaker maker) { RunMaker() = std::move(maker); }

std::shared_ptr<ui::ViewController> Recognize4IOS::makeCameraScreen() {
  if (CameraMaker()) return CameraMaker()();
  return TakePhotoViewController::Make();
}

std::shared_ptr<ui::ViewController> Recognize4IOS::makeRunScreen(const platform::ImageRef& photo) {
  if (RunMaker()) return RunMaker()(photo);
  auto screen = SelectViewController::Make();
  screen->setSelectimg(photo);
  return screen;
}

void Recognize4IOS::startRecognize(const std::shared_ptr<ui::NavigationController>& nav, const platform::ImageRef& image,
                                   const std::shared_ptr<ui::ViewController>& controller) {
  if (!nav) return;
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::kDefault);
  globalFunction::setNavigationBarNackground(nav->navigationBar().get(), "nav");
  auto resource = globalResource::shareInstance();
  resource->setShowResultController(controller);
  // Must be read before the push, while the last controller is still the caller's screen.
  resource->setBackController(nav->viewControllers().empty() ? nullptr : nav->viewControllers().back());
  std::shared_ptr<ui::ViewController> first = image ? makeRunScreen(image) : makeCameraScreen();
  // A replacement maker may return null; nothing is pushed then.
  if (!first) {
    platform::DebugLog("recognition screen not available");
    return;
  }
  nav->pushViewController(first, true);
}

}  // namespace kit
