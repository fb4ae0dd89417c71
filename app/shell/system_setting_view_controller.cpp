/*
 * Shows a single switch over the Wi-Fi-only upload setting and writes each change straight back
 * through SetWifiOnlyUpload. The switch is the only place the screen keeps the value: it is read
 * once when the view loads, so a change made elsewhere later does not appear here. The left button
 * toggles the side menu and is replaced after every slide.
 */
#include "app/shell/system_setting_view_controller.h"

#include "app/shell/screen_skeleton.h"
#include "app/shell/wifi_setting.h"
#include "platform/foundation/font.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace app {

using platform::MakeRect;
namespace ui = platform::ui;

namespace {

// Uses plain Helvetica, unlike the bold label of the same name that the login screens inherit.
std::shared_ptr<ui::Label> WhiteLabel(const std::string& text, double size, const platform::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setTextColor(platform::WhiteColor());
  label->setFont(platform::Font::Named("Helvetica", size));
  return label;
}

}  // namespace

void SystemSettingViewController::viewDidLoad() {
  view()->setFrame(ui::ApplicationFrame());
  view()->setBackgroundColor(ColorFrom255(112, 112, 112));
  const double w = ui::MainScreenBounds().size.width;

  auto panel = std::make_shared<ui::View>(MakeRect(0, 60, w, 80));
  panel->setBackgroundColor(ColorFrom255(64, 63, 63));
  panel->addSubview(WhiteLabel("Wifi同步", 18, MakeRect(10, 15, 100, 20)));
  panel->addSubview(WhiteLabel("只有在Wifi状态下才能进行数据同步", 14, MakeRect(20, 45, 300, 20)));
  // Placed from the right edge: at a width of 320 the switch starts at x 260 and its frame ends at
  // 300.
  auto wifiSwitch = std::make_shared<ui::Switch>(MakeRect(w - 60, 10, 40, 20));
  wifiSwitch->onTintColor = platform::WhiteColor();
  // Set before the target is added, so loading the stored value cannot trigger a write of it.
  wifiSwitch->setOn(IsWifiOnlyUpload());
  auto self = std::static_pointer_cast<SystemSettingViewController>(shared_from_this());
  wifiSwitch->addTarget(self, [this](ui::Control& sender) { switchAction(static_cast<ui::Switch&>(sender)); },
                        ui::kControlEventValueChanged);
  panel->addSubview(wifiSwitch);
  view()->addSubview(panel);

  // The bar of the application's other screens (black, translucent); this
  // screen has no title view.
  if (auto nav = navigationController()) {
    nav->navigationBar()->setBarTintColor(platform::BlackColor());
    nav->navigationBar()->setTranslucent(true);
  }
  setLeftBarButtonItem();
}

void SystemSettingViewController::switchAction(ui::Switch& sender) { SetWifiOnlyUpload(sender.isOn()); }

// The weak pointer keeps the button's action from owning the screen that owns the button. Both the
// tap and the end of the slide lock it again, since the screen may have gone in between; casting
// an empty pointer gives an empty one, which ends the chain.
void SystemSettingViewController::setLeftBarButtonItem() {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  navigationItem().setLeftBarButtonItem(MakeImageBarButton("icon_menu.png", 30, [weak] {
    auto self = weak.lock();
    if (self == nullptr) return;
    ToggleSideMenu(*self, [weak] {
      if (auto again = std::static_pointer_cast<SystemSettingViewController>(weak.lock())) again->setLeftBarButtonItem();
    });
  }));
}

}  // namespace app
