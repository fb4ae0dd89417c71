/*
 * Builds the screen tree from the inside out and shows the window last; the `window` member keeps
 * it alive after launch.
 */
#include "app/shell/app_delegate.h"

#include "app/local/card_package_view_controller.h"
#include "app/shell/left_menu_table_view_controller.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/side_menu.h"

namespace app {

namespace ui = platform::ui;

bool AppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application& /*app*/, const platform::Value& /*options*/) {
  window = std::make_shared<ui::Window>(ui::MainScreenBounds());
  auto menu = std::make_shared<LeftMenuTableViewController>();
  auto package = std::make_shared<CardPackageViewController>();
  // The centre has to be a navigation controller: the left menu casts it to that type and changes
  // no screen if the cast fails.
  auto nav = std::make_shared<ui::NavigationController>(package);
  auto container = std::make_shared<ui::SideMenuContainerViewController>(nav, menu);
  window->setRootViewController(container);
  window->makeKeyAndVisible();
  return true;
}

}  // namespace app
