/*
 * Checks the settings screen's Wi-Fi switch against the value kept in the user defaults, and its
 * menu button against the side menu. The switch tests read both sides: the views on screen, where
 * a switch is found by its title "on" or "off", and the raw stored value. Tests that need a given
 * state store it before creating the screen. The menu test builds its own window contents, because
 * the button needs a side menu container around the navigation controller.
 */
#include "app/shell/system_setting_view_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/shell/wifi_setting.h"
#include "platform/ui/side_menu.h"
#include "tests/app/app_screen_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;

class SystemSettingTest : public apptest::AppScreenTest {
 protected:
  // The stored setting tells which title to look for. The result is null if no view has that title
  // or if the first match is not a switch, so callers assert on it first.
  std::shared_ptr<ui::Switch> OpenSwitch() {
    screen = std::make_shared<SystemSettingViewController>();
    Show(screen);
    std::vector<ui::ViewRef> found = ui::FindViewsByTitle(IsWifiOnlyUpload() ? "on" : "off");
    return found.empty() ? nullptr : std::dynamic_pointer_cast<ui::Switch>(found.front());
  }
  // An absent key gives no value, which keeps "never stored" apart from a stored "0".
  static std::optional<nlohmann::json> Stored() {
    return platform::UserDefaults::standard().objectForKey(kWifiSettingKey);
  }
  std::shared_ptr<SystemSettingViewController> screen;
};

TEST_F(SystemSettingTest, AFreshHomeShowsTheSwitchOffAndStoresNothing) {
  std::shared_ptr<ui::Switch> wifi = OpenSwitch();
  ASSERT_NE(wifi, nullptr);
  EXPECT_FALSE(wifi->isOn());
  EXPECT_FALSE(Stored().has_value());
  EXPECT_FALSE(ui::FindViewsByTitle("Wifi同步").empty());
  EXPECT_FALSE(ui::FindViewsByTitle("只有在Wifi状态下才能进行数据同步").empty());
}

TEST_F(SystemSettingTest, OnStoresOneAndOffStoresZeroAtOnce) {
  std::shared_ptr<ui::Switch> wifi = OpenSwitch();
  ASSERT_NE(wifi, nullptr);
  ASSERT_TRUE(TapView(*wifi));
  EXPECT_TRUE(wifi->isOn());
  // The stored value is the text "1"; a JSON number 1 would not compare equal.
  EXPECT_EQ(Stored(), nlohmann::json("1"));
  EXPECT_TRUE(IsWifiOnlyUpload());
  ASSERT_TRUE(TapView(*wifi));
  EXPECT_EQ(Stored(), nlohmann::json("0"));
  EXPECT_FALSE(IsWifiOnlyUpload());
}

TEST_F(SystemSettingTest, ANewScreenShowsTheStoredState) {
  struct Case {
    std::optional<nlohmann::json> stored;
    bool on;
  };
  // Only the text "1" means on.
  const Case kCases[] = {{"1", true}, {"0", false}, {std::nullopt, false}, {1, false}, {"yes", false}};
  for (const Case& c : kCases) {
    if (c.stored) {
      platform::UserDefaults::standard().setObject(*c.stored, kWifiSettingKey);
    } else {
      // The absent case needs the key removed, since the round before it has stored "0".
      platform::UserDefaults::standard().removeObjectForKey(kWifiSettingKey);
    }
    platform::UserDefaults::standard().reload();
    screen = std::make_shared<SystemSettingViewController>();
    Show(screen);
    // Both titles are counted, so exactly one switch must be showing; a screen left over from an
    // earlier round would upset the counts.
    EXPECT_EQ(ui::FindViewsByTitle("on").size(), c.on ? 1u : 0u) << (c.stored ? c.stored->dump() : "absent");
    EXPECT_EQ(ui::FindViewsByTitle("off").size(), c.on ? 0u : 1u);
  }
}

TEST_F(SystemSettingTest, TheMenuButtonOpensAndClosesTheSideMenu) {
  screen = std::make_shared<SystemSettingViewController>();
  nav = std::make_shared<ui::NavigationController>(screen);
  auto menu = std::make_shared<ui::SideMenuContainerViewController>(nav, std::make_shared<ui::ViewController>());
  window->setRootViewController(menu);
  Settle();
  ASSERT_EQ(screen->navigationItem().leftBarButtonItems().size(), 1u);
  ASSERT_TRUE(TapView(*screen->navigationItem().leftBarButtonItem()->customView));
  EXPECT_EQ(menu->menuState(), ui::MenuState::kLeftMenuOpen);
  // The menu is closed and the slide allowed to finish before the button is looked up afresh and
  // tapped again.
  menu->setMenuState(ui::MenuState::kClosed);
  Settle();
  // The item was set again after the slide and still works.
  ASSERT_TRUE(TapView(*screen->navigationItem().leftBarButtonItem()->customView));
  EXPECT_EQ(menu->menuState(), ui::MenuState::kLeftMenuOpen);
}

}  // namespace
}  // namespace app
