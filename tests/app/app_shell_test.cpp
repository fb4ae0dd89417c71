// Start-up and the side menu: the launch builds one card package on the
// centre stack and fetches the manifest once; each menu row leaves one fresh
// screen of its kind alone on the centre stack with the menu closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/local/card_add_view_controller.h"
#include "app/local/card_package_view_controller.h"
#include "app/shell/left_menu_table_view_controller.h"
#include "app/service/card_lists.h"
#include "app/service/card_statistics_view_controller.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/table_view.h"
#include "tests/app/app_launch_fixture.h"

namespace apptest {
namespace {

namespace ui = platform::ui;

class AppShellTest : public AppLaunchTest {
 protected:
  // Gives null when the left controller is of another class, so a test must check the result
  // before using it. Menu() itself must already exist, which means after Launch().
  std::shared_ptr<app::LeftMenuTableViewController> LeftMenu() {
    return std::dynamic_pointer_cast<app::LeftMenuTableViewController>(Menu()->leftMenuViewController());
  }
  // The tap needs a menu button on the screen now showing. A failed ASSERT here leaves this helper
  // but not the calling test, which goes on with the failure recorded.
  void OpenMenu() {
    Tap("icon_menu.png");
    ASSERT_EQ(Menu()->menuState(), ui::MenuState::kLeftMenuOpen);
  }
};

TEST_F(AppShellTest, LaunchShowsOnePackageAndFetchesTheManifestOnce) {
  // Checked before the launch, so that finding the file afterwards proves that the launch created
  // it.
  EXPECT_FALSE(std::filesystem::exists(platform::DocumentsDirectory() / "Card"));
  Launch();
  ASSERT_TRUE(Menu());
  EXPECT_EQ(Menu()->menuState(), ui::MenuState::kClosed);
  // An ASSERT, since the next line indexes the first controller; the same holds for the request
  // count further down.
  ASSERT_EQ(Centre()->viewControllers().size(), 1u);
  auto package = std::dynamic_pointer_cast<app::CardPackageViewController>(Centre()->viewControllers()[0]);
  ASSERT_TRUE(package);
  EXPECT_EQ(ui::FindViewsByTitle("本机名片").size(), 1u);
  // One POST with an empty body at the manifest address, nothing else.
  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/release/manifest.plist");
  EXPECT_EQ(requests[0].body, "");
  EXPECT_TRUE(std::filesystem::exists(platform::DocumentsDirectory() / "Card"));  // the package loaded
  EXPECT_FALSE(ui::PopupView::visiblePopup());  // same version: no offer
}

TEST_F(AppShellTest, MenuShowsNineRowsUnderItsHeader) {
  Launch();
  OpenMenu();
  auto menu = LeftMenu();
  ASSERT_TRUE(menu);
  const std::vector<std::string> titles = {"本机名片", "新增名片", "名片同步", "名片管理", "我的名片",
                                           "全名片检索", "名片统计", "系统登陆", "系统设置"};
  // Runs parallel to titles, row by row. "my_menu" stands there twice on purpose: rows 4 and 7
  // share that icon.
  const std::vector<std::string> icons = {"package_menu", "add_menu", "sync_menu", "manage_menu", "my_menu",
                                          "search_menu", "statistics_menu", "my_menu", "setting_menu"};
  EXPECT_EQ(menu->menuCellTitles, titles);
  EXPECT_EQ(menu->menuCellIcons, icons);
  ASSERT_EQ(menu->tableView()->numberOfRowsInSection(0), 9);
  EXPECT_EQ(ui::FindViewsByTitle("功能列表").size(), 1u);
  for (int row = 0; row < 9; ++row) {
    auto cell = std::dynamic_pointer_cast<app::LeftMenuTableViewCell>(menu->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_TRUE(cell) << row;
    // The cell holds its label and image view weakly here, so they are locked for each use while
    // the local cell pointer keeps the cell itself alive.
    EXPECT_EQ(cell->titleLabel.lock()->text(), titles[static_cast<size_t>(row)]);
    ASSERT_TRUE(cell->iconImageView.lock()->image()) << icons[static_cast<size_t>(row)];
    // A position of 0 means the image's name begins with the icon's name, so a suffix is accepted:
    // "add_menu.png" would pass, while "new_add_menu" would give 4 and fail.
    EXPECT_EQ(cell->iconImageView.lock()->image()->name().find(icons[static_cast<size_t>(row)]), 0u);
  }
}

TEST_F(AppShellTest, EachRowLeavesOneFreshScreenOfItsKind) {
  struct Case {
    const char* row;
    const char* className;
  };
  // The package row comes last because the launch already shows a package; each earlier row then
  // replaces a screen of another class.
  const Case kCases[] = {
      {"新增名片", "CardAddViewController"},         {"名片同步", "CardSynchronizeViewController"},
      {"名片管理", "CardManageViewController"},      {"我的名片", "CardOfMineViewController"},
      {"全名片检索", "CardSearchViewController"},    {"名片统计", "CardStatisticsViewController"},
      {"系统登陆", "SystemLoginViewController"},     {"系统设置", "SystemSettingViewController"},
      {"本机名片", "CardPackageViewController"},
  };
  Launch();
  // Holding the old screen by a strong reference keeps its address from being reused, so the
  // pointer comparison below really tells a new screen from the old one.
  ui::ViewControllerRef previous = Centre()->viewControllers()[0];
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.row);
    OpenMenu();
    Tap(c.row);
    // Screens of the card service may first ask for a login.
    if (auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup())) Tap("取消");
    EXPECT_EQ(Menu()->menuState(), ui::MenuState::kClosed);
    ASSERT_EQ(Centre()->viewControllers().size(), 1u);
    ui::ViewControllerRef shown = Centre()->viewControllers()[0];
    EXPECT_EQ(shown->className(), c.className);
    EXPECT_NE(shown, previous);
    EXPECT_TRUE(ui::FindViewsByTitle("return_back_normal").empty());  // no back button
    // The next round compares against this screen, so each row is checked against the one directly
    // before it.
    previous = shown;
  }
  // The add-card screen was handed the centre stack.
  OpenMenu();
  Tap("新增名片");
  auto add = std::dynamic_pointer_cast<app::CardAddViewController>(Centre()->viewControllers()[0]);
  ASSERT_TRUE(add);
  // The screen refers to the stack weakly; a lock that gives the centre stack shows both that it
  // was set and that it is the right one.
  EXPECT_EQ(add->navigation.lock(), Centre());
}

TEST_F(AppShellTest, ChoosingThePackageAgainReloadsAndFetchesAgain) {
  Launch();
  ASSERT_EQ(ManifestRequests(), 1u);
  auto first = std::dynamic_pointer_cast<app::CardPackageViewController>(Centre()->viewControllers()[0]);
  // Marks the first screen with a value other than the 1 expected below, so a reused screen would
  // show up as 0.
  first->sortType = 0;
  OpenMenu();
  Tap("本机名片");
  auto second = std::dynamic_pointer_cast<app::CardPackageViewController>(Centre()->viewControllers()[0]);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->sortType, 1);
  // One request from the launch and one from choosing the row again.
  EXPECT_EQ(ManifestRequests(), 2u);
}

// The second OpenMenu is the point here: it taps the button of the settings screen, not that of
// the package the launch put up.
TEST_F(AppShellTest, MenuButtonOfAMenuScreenOpensTheMenuAgain) {
  Launch();
  OpenMenu();
  Tap("系统设置");
  OpenMenu();
  Tap("名片统计");
  // The statistics screen may put up a login prompt, which is cancelled if present; the screen
  // must stay on the stack after that.
  if (ui::PopupView::visiblePopup()) Tap("取消");
  EXPECT_EQ(Centre()->viewControllers()[0]->className(), "CardStatisticsViewController");
}

}  // namespace
}  // namespace apptest
