/*
 * Supplies the hooks that open a window on the screen picture, pass its typing to the UI and run
 * it until closed. Running without a successful open does nothing.
 */
#include "cli/cardapp_window.h"

#include <memory>

#include "platform/ui/keyboard.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/sdl_window/screen_window.h"

namespace cardapp {

namespace ui = platform::ui;

WindowHooks ScreenWindowHooks() {
  // Both lambdas share this slot, so the window outlives the open call and the run can destroy it.
  auto shown = std::make_shared<std::unique_ptr<ui::ScreenWindow>>();
  WindowHooks hooks;
  hooks.open = [shown](std::string* error) {
    ui::ScreenWindow::Options options;
    options.title = "cardapp";
    options.picture = [] { return ui::ScreenPicture(); };
    options.keyboard.text = [](const std::string& utf8) { ui::TypeText(utf8); };
    options.keyboard.returnKey = [] { ui::PressKey(ui::Key::kReturn); };
    options.keyboard.backspace = [] { ui::PressKey(ui::Key::kBackspace); };
    *shown = ui::ScreenWindow::Open(std::move(options), error);
    return *shown != nullptr;
  };
  hooks.runUntilClosed = [shown] {
    if (*shown) (*shown)->runUntilClosed();
    shown->reset();
  };
  return hooks;
}

}  // namespace cardapp
