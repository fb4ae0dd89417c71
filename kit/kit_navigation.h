// The kit's navigation bars and stacks: the bar background and its reset,
// and navigation stacks made with that background.
//
// Class operations of `globalFunction` (a namespace here).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/navigation_bar.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/view_controller.h"

namespace kit::globalFunction {

// From system version 7 on: the bar opaque with a white tint, the name not
// used. Before 7 (and after 4): the named kit image (stretched, at scale 2)
// as its background and the bar at y 20. Nothing for nullptr.
void setNavigationBarNackground(platform::ui::NavigationBar* bar, const std::string& imageName);

// Removes the bar's background image; from version 7 on the bar is opaque,
// its tint cleared and the bars' default title attributes cleared.
void restore2Default(platform::ui::NavigationBar* bar);

// A navigation stack over `root`, its view with flexible top margin and
// height, its bar at y 0 with the named background. nullptr without a root
// or a name.
std::shared_ptr<platform::ui::NavigationController> createNavigationController(
    const platform::ui::ViewControllerRef& root, const std::string& imageName);

// A navigation stack of `controllers` with the same settings (the bar's
// frame untouched). nullptr for an empty list or name.
std::shared_ptr<platform::ui::NavigationController> createNavigationControllers(
    const std::vector<platform::ui::ViewControllerRef>& controllers, const std::string& imageName);

}  // namespace kit::globalFunction
