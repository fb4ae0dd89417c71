// Recognize4IOS: the kit's one entry. The application calls it with its
// navigation stack, an optional photo and its result screen; the kit records
// where to return and whom to hand the result to, then pushes its camera
// screen (no photo) or its run screen (with a photo).
//
// The screens come from makeCameraScreen and makeRunScreen: the kit's own,
// unless a host (or a test) registered makers of its own. When no screen can
// be made the entry records its state, logs "recognition screen not
// available" and pushes nothing.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/image.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/view_controller.h"

namespace kit {

class Recognize4IOS {
 public:
  // Main thread. Sets the default status bar style, gives the stack's bar
  // the kit background "nav", stores `controller` as the result screen and
  // the stack's top screen as the screen to return to, then pushes the
  // camera screen (no image) or the run screen given the image, animated.
  // A null stack does nothing.
  static void startRecognize(const std::shared_ptr<platform::ui::NavigationController>& nav,
                             const platform::ImageRef& image,
                             const std::shared_ptr<platform::ui::ViewController>& controller);

  // Makers of the kit's first screen: the camera screen, and the run screen
  // for a photo. nullptr unregisters.
  using CameraScreenMaker = std::function<std::shared_ptr<platform::ui::ViewController>()>;
  using RunScreenMaker = std::function<std::shared_ptr<platform::ui::ViewController>(const platform::ImageRef&)>;
  static void setCameraScreenMaker(CameraScreenMaker maker);
  static void setRunScreenMaker(RunScreenMaker maker);

  // The kit's first screens: the camera screen, and the run screen already
  // given `photo` (its preview work started).
  static std::shared_ptr<platform::ui::ViewController> makeCameraScreen();
  static std::shared_ptr<platform::ui::ViewController> makeRunScreen(const platform::ImageRef& photo);
};

}  // namespace kit
