// The skeleton every application screen shares: a bold white title label as
// the title view, a left bar button that toggles the side menu (or pops a
// pushed screen), and helpers for image bar buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/color.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/label.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/view_controller.h"

namespace app {

// A colour from red, green and blue out of 255, opaque.
platform::Color ColorFrom255(int red, int green, int blue);

// The title view: a label at (41, 0), 100 x 30, white, bold system font 20.
std::shared_ptr<platform::ui::Label> MakeTitleLabel(const std::string& text);

// A bar item holding a custom button of `width` x 30 with the named image;
// `action` runs on a tap.
platform::ui::BarButtonItemRef MakeImageBarButton(const std::string& imageName, double width,
                                                  std::function<void()> action,
                                                  const std::string& highlightedImageName = "");

// Toggles the side menu holding `screen`; `done` runs when the slide has
// finished. Nothing happens when the screen is in no side menu.
void ToggleSideMenu(const platform::ui::ViewController& screen, std::function<void()> done = nullptr);

// Left items: a fixed space of -15 and the 30 x 30 "icon_menu.png" button,
// which toggles the side menu and sets the items again when it has finished.
// The screen is held weakly.
void SetMenuBarButton(const std::shared_ptr<platform::ui::ViewController>& screen);

// Left items: a fixed space of -15 and the 30 x 30 back button
// ("return_back_normal", highlighted "return_back_pressed"), which pops the
// screen, animated. The screen is held weakly.
void SetBackBarButton(const std::shared_ptr<platform::ui::ViewController>& screen);

// The right button's menu of a screen: when `*isPopup` it closes `*menu`;
// otherwise it opens a new one at (screen width - 200, 50), 180 wide and 44
// a row, with `items` and their `images`, in `host`. `*isPopup` follows.
void ToggleScreenMenu(bool* isPopup, std::shared_ptr<platform::ui::PopoverMenu>* menu,
                      const std::vector<std::string>& items, const std::vector<std::string>& images,
                      std::weak_ptr<platform::ui::PopoverMenuDelegate> delegate, const platform::ui::ViewRef& host);

// The common look: a black view, a black translucent bar and the title view.
void ApplyScreenSkeleton(platform::ui::ViewController& screen, const std::string& title);

}  // namespace app
