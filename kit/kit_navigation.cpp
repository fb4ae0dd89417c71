// The kit's navigation bars and stacks.
#include "kit/kit_navigation.h"

#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "platform/foundation/color.h"
#include "platform/ui/screen.h"

namespace kit::globalFunction {

namespace ui = platform::ui;

namespace {

// Flexible top margin and flexible height.
constexpr unsigned kStackAutoresizing = 24;

// Both factory functions build their stack here, so their views resize alike. The stack is never
// animated into place.
std::shared_ptr<ui::NavigationController> Stack(std::vector<ui::ViewControllerRef> controllers) {
  auto stack = std::make_shared<ui::NavigationController>();
  stack->setViewControllers(std::move(controllers), false);
  ui::ViewRef view = stack->view();
  view->setAutoresizingMask(kStackAutoresizing);
  view->setAutoresizesSubviews(true);
  return stack;
}

}  // namespace

void setNavigationBarNackground(ui::NavigationBar* bar, const std::string& imageName) {
  // A null bar and systems up to major version 4 are left untouched.
  if (bar == nullptr || ui::SystemMajorVersion() <= 4) return;
  // On this branch the image name is not used and the bar's frame is not moved; the bar only
  // becomes opaque with a white tint.
  if (globalResource::shareInstance()->bIOS7()) {
    bar->setTranslucent(false);
    bar->setTintColor(platform::WhiteColor());
    return;
  }
  bar->setBackgroundImage(
      loadImageCapInsetsResizingModeNeedForce2Retia(imageName, {}, kResizingModeStretch, true));
  platform::Rect frame = bar->frame();
  // Only y changes; the bar keeps its x, width and height.
  frame.origin.y = 20;
  bar->setFrame(frame);
}

void restore2Default(ui::NavigationBar* bar) {
  if (bar == nullptr) return;
  bar->setBackgroundImage(nullptr);
  if (globalResource::shareInstance()->bIOS7()) {
    bar->setTranslucent(false);
    // nullopt takes back the white tint that setNavigationBarNackground sets on this branch.
    bar->setTintColor(std::nullopt);
    // This goes through the class-wide appearance object, so it is not limited to the bar passed
    // in.
    ui::NavigationBar::appearance().titleTextAttributes = {};
  }
}

std::shared_ptr<ui::NavigationController> createNavigationController(const ui::ViewControllerRef& root,
                                                                     const std::string& imageName) {
  // An empty image name is refused on every system, even where the bar would not use the image.
  if (!root || imageName.empty()) return nullptr;
  auto stack = Stack({root});
  ui::NavigationBar* bar = stack->navigationBar().get();
  platform::Rect frame = bar->frame();
  // This y lasts only when setNavigationBarNackground returns early; its image branch moves the
  // bar to 20 afterwards. The call must therefore stay after this block, or 0 would overwrite the
  // 20.
  frame.origin.y = 0;
  bar->setFrame(frame);
  setNavigationBarNackground(bar, imageName);
  return stack;
}

std::shared_ptr<ui::NavigationController> createNavigationControllers(
    const std::vector<ui::ViewControllerRef>& controllers, const std::string& imageName) {
  if (controllers.empty() || imageName.empty()) return nullptr;
  auto stack = Stack(controllers);
  // Unlike createNavigationController, y is not set to 0 first, so where no background image is
  // applied the bar keeps the position the new stack gave it.
  setNavigationBarNackground(stack->navigationBar().get(), imageName);
  return stack;
}

}  // namespace kit::globalFunction
