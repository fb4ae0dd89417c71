// Full-screen mode of the kit's screens.
//
// Notes:
//  1. The deferred re-application holds the screen weakly: a screen gone
//     before the next pass is skipped.
#include "kit/full_screen_mode.h"

#include <memory>

#include "platform/foundation/main_loop.h"
#include "platform/ui/application.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace kit::navigationBar {

namespace ui = platform::ui;

namespace {

void OnNextPass(ui::ViewController& screen) {
  std::weak_ptr<ui::ViewController> weak = screen.shared_from_this();
  // The bar's state is read when the posted call runs, not when it is posted, so a change made in
  // between is kept rather than overwritten.
  platform::MainLoop::main().post([weak] {
    if (auto alive = weak.lock()) setNavigationBarVisible(*alive);
  });
}

}  // namespace

void setNavigationBarVisible(ui::ViewController& screen) {
  std::shared_ptr<ui::NavigationController> stack = screen.navigationController();
  if (!stack) return;
  // Writes the bar's own state back, so its visibility stays the same; the aim is the fresh layout
  // requested on the next line.
  stack->setNavigationBarHidden(stack->isNavigationBarHidden(), false);
  stack->view()->setNeedsLayout();
}

void setNavigationBarVisibleWangFullScreen(ui::ViewController& screen, bool visible, bool fullScreen) {
  if (std::shared_ptr<ui::NavigationController> stack = screen.navigationController()) {
    stack->wantsFullScreenLayout = fullScreen;
    stack->setNavigationBarHidden(!visible, false);
  }
  // The two flags are independent: visible and fullScreen both true hide the status bar but keep
  // the navigation bar. The status bar is changed even for a screen outside any stack.
  ui::Application::shared().setStatusBarHidden(fullScreen);
  OnNextPass(screen);
}

void enetrFullScreenMode(ui::ViewController& screen) {
  ui::Application::shared().setStatusBarHidden(true);
  if (std::shared_ptr<ui::NavigationController> stack = screen.navigationController()) {
    stack->setNavigationBarHidden(true, false);
  }
  OnNextPass(screen);
}

void exitFullScreenMode(ui::ViewController& screen) {
  ui::Application::shared().setStatusBarHidden(false, ui::StatusBarAnimation::kNone);
  if (ui::WindowRef window = ui::Application::shared().keyWindow()) {
    // The status bar is shown before this point because the application frame is the screen area
    // that the status bar leaves free; reading it earlier could give the root view the full-screen
    // size.
    if (const auto& root = window->rootViewController()) root->view()->setFrame(ui::ApplicationFrame());
  }
  if (std::shared_ptr<ui::NavigationController> stack = screen.navigationController()) {
    stack->setNavigationBarHidden(false, false);
  }
}

}  // namespace kit::navigationBar
