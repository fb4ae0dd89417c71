// AppDelegate: the application delegate. When launching finishes it builds
// the one window, whose root is the side menu: the card package on a
// navigation stack in the centre and the function menu on the left.
#pragma once

#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/window.h"

namespace app {

class AppDelegate : public platform::ui::ApplicationDelegate {
 public:
  // Builds the window and the side menu and shows them; answers true.
  // Nothing else happens here: no login, network or database work.
  bool applicationDidFinishLaunchingWithOptions(platform::ui::Application& app,
                                                const platform::Value& options) override;

  std::shared_ptr<platform::ui::Window> window;
};

}  // namespace app
