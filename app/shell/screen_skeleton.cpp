/*
 * Holds the look and the bar buttons that the screens share, as free functions working on
 * whichever screen is passed in. ApplyScreenSkeleton sets colours and title; the left button is a
 * separate call, so a screen picks menu or back itself. The button actions hold their screen
 * weakly and look up its side menu or navigation controller at the tap, not when the button is
 * made.
 */
#include "app/shell/screen_skeleton.h"

#include "platform/foundation/font.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/button.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/side_menu.h"

namespace app {

namespace ui = platform::ui;

// Dividing by 255.0 keeps the fraction: 112 gives about 0.439, where integer division would give
// 0.
platform::Color ColorFrom255(int red, int green, int blue) {
  return platform::MakeColor(red / 255.0, green / 255.0, blue / 255.0);
}

std::shared_ptr<ui::Label> MakeTitleLabel(const std::string& text) {
  auto label = std::make_shared<ui::Label>(platform::MakeRect(41, 0, 100, 30));
  label->setTextColor(platform::WhiteColor());
  label->setFont(platform::Font::BoldSystemFont(20));
  label->setText(text);
  return label;
}

ui::BarButtonItemRef MakeImageBarButton(const std::string& imageName, double width, std::function<void()> action,
                                        const std::string& highlightedImageName) {
  auto button = std::make_shared<ui::Button>(platform::MakeRect(0, 0, width, 30));
  button->setImage(platform::ImageNamed(imageName), ui::kControlStateNormal);
  if (!highlightedImageName.empty()) {
    button->setImage(platform::ImageNamed(highlightedImageName), ui::kControlStateHighlighted);
  }
  // An empty std::function throws when called, so a button made without an action has to be
  // checked at the tap.
  button->addAction([action = std::move(action)](ui::Control&) {
    if (action) action();
  }, ui::kControlEventTouchUpInside);
  return ui::BarButtonItem::withCustomView(button);
}

// Outside a side menu `done` is dropped without running, so nothing may depend on it being called.
void ToggleSideMenu(const ui::ViewController& screen, std::function<void()> done) {
  if (auto menu = ui::MenuContainerOf(screen)) menu->toggleLeftSideMenuCompletion(std::move(done));
}

// The screen owns its navigation item, which holds the button and its action; a strong capture
// would close that circle and keep the screen alive.
void SetMenuBarButton(const std::shared_ptr<ui::ViewController>& screen) {
  std::weak_ptr<ui::ViewController> weak = screen;
  auto button = MakeImageBarButton("icon_menu.png", 30, [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The slide ends after the tap handler has returned, so the screen is locked afresh. The call
    // below is no endless recursion: it builds one new button for each finished toggle.
    ToggleSideMenu(*self, [weak] {
      if (auto again = weak.lock()) SetMenuBarButton(again);
    });
  });
  screen->navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), button});
}

void SetBackBarButton(const std::shared_ptr<ui::ViewController>& screen) {
  std::weak_ptr<ui::ViewController> weak = screen;
  auto button = MakeImageBarButton("return_back_normal", 30, [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
  }, "return_back_pressed");
  screen->navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), button});
}

void ToggleScreenMenu(bool* isPopup, std::shared_ptr<ui::PopoverMenu>* menu, const std::vector<std::string>& items,
                      const std::vector<std::string>& images, std::weak_ptr<ui::PopoverMenuDelegate> delegate,
                      const ui::ViewRef& host) {
  // The flag alone decides, and both it and the menu belong to the caller. If the popover closes
  // some other way, the caller must clear the flag, or the next call only closes and opens
  // nothing.
  if (*isPopup) {
    if (*menu) (*menu)->dismissMenuPopover();
    *isPopup = false;
    return;
  }
  // On a 320 point wide screen the menu spans x 120 to 300, 20 short of the right edge; three
  // items make it 132 high.
  const double W = ui::MainScreenBounds().size.width;
  *menu = std::make_shared<ui::PopoverMenu>(
      platform::MakeRect(W - 200, 50, 180, ui::PopoverMenu::kRowHeight * static_cast<double>(items.size())), items,
      images);
  (*menu)->delegate = std::move(delegate);
  (*menu)->showInView(host);
  *isPopup = true;
}

void ApplyScreenSkeleton(ui::ViewController& screen, const std::string& title) {
  screen.view()->setBackgroundColor(platform::BlackColor());
  // Without a navigation controller only the bar's colours are skipped; the title is still set.
  if (auto nav = screen.navigationController()) {
    nav->navigationBar()->setBarTintColor(platform::BlackColor());
    nav->navigationBar()->setTranslucent(true);
  }
  screen.navigationItem().setTitleView(MakeTitleLabel(title));
}

}  // namespace app
