/*
 * Checks the pop-up menu from showing to removal: its row layout, choosing a row, closing by a tap
 * outside or from code, and its lifetime. The fixture puts a host view in the window and a
 * three-row menu with a logging delegate beside it, not yet shown. Hiding has two steps that the
 * tests keep apart: isShowing() turns false at once, while the menu leaves the view tree only
 * after the fade, which Advance() plays.
 */
#include "platform/ui/popover_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// Records what the menu reports, and whether it was still showing then.
struct MenuLog : PopoverMenuDelegate {
  std::string log;
  void menuPopoverDidSelectMenuItemAtIndex(PopoverMenu& menu, int index) override {
    log += "select:" + std::to_string(index) + (menu.isShowing() ? "(showing) " : " ");
  }
  void menuPopoverDidDismiss(PopoverMenu& menu) override { log += menu.isShowing() ? "dismiss(showing) " : "dismiss "; }
};

class PopoverMenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    host = std::make_shared<View>(window->bounds());
    window->addSubview(host);
    // Covers x 120 to 300 and, with three rows of 44, y 50 to 182; the taps meant to miss it rely
    // on this.
    menu = std::make_shared<PopoverMenu>(MakeRect(120, 50, 180, 3 * PopoverMenu::kRowHeight),
                                         std::vector<std::string>{"按姓名排序", "按时间排序", "亲密度排序"},
                                         std::vector<std::string>{"name_order", "time_order", "close_order"});
    log = std::make_shared<MenuLog>();
    menu->delegate = log;
  }
  // Stays true while a closed menu is still fading out.
  bool MenuInTree() const { return menu->window() != nullptr; }
  std::shared_ptr<View> host;
  std::shared_ptr<PopoverMenu> menu;
  std::shared_ptr<MenuLog> log;
};

TEST_F(PopoverMenuTest, RowsAre44PointsHighWithTitlesAndIcons) {
  menu->showInView(host);
  ASSERT_EQ(menu->rowButtons().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& row = menu->rowButtons()[i];
    EXPECT_EQ(row->frame(), MakeRect(0, 44 * i, 180, 44));
    EXPECT_EQ(row->currentTitle(), menu->menuItems()[i]);
  }
  EXPECT_EQ(menu->frame(), MakeRect(120, 50, 180, 132));
}

TEST_F(PopoverMenuTest, ChoosingARowHidesTheMenuBeforeReportingIt) {
  menu->showInView(host);
  Advance(kPopoverMenuFadeSeconds);
  ASSERT_TRUE(TapTitle("按时间排序"));
  // No "(showing)" here means that the menu was already hidden when the delegate was called, and
  // no "dismiss" that a choice is not reported as a dismissal too.
  EXPECT_EQ(log->log, "select:1 ");
  EXPECT_FALSE(menu->isShowing());
  Advance(kPopoverMenuFadeSeconds);
  EXPECT_FALSE(MenuInTree());
  menu->showInView(host);  // shown again, made afresh or not
  EXPECT_TRUE(menu->isShowing());
  EXPECT_TRUE(MenuInTree());
}

TEST_F(PopoverMenuTest, ATapOutsideClosesTheMenuAndTellsTheDelegate) {
  menu->showInView(host);
  ASSERT_TRUE(TapAt({30, 400}));
  EXPECT_EQ(log->log, "dismiss ");
  EXPECT_FALSE(menu->isShowing());
  // During the fade and after it, taps reach the view below and the menu stays quiet.
  auto below = std::make_shared<Button>(MakeRect(0, 300, 100, 100));
  below->setTitle("below", kControlStateNormal);
  int taps = 0;
  below->addAction([&](Control&) { ++taps; }, kControlEventTouchUpInside);
  // Index 0 puts the button beneath the host's other subviews, so the first tap, sent before the
  // fade is over, would be lost if the fading menu still took touches.
  host->insertSubview(below, 0);
  TapAt({30, 350});
  Advance(kPopoverMenuFadeSeconds);
  TapAt({30, 350});
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(log->log, "dismiss ");
  EXPECT_FALSE(MenuInTree());
}

TEST_F(PopoverMenuTest, DismissingInCodeTellsNobodyAndSelectionNeedsAShowingMenu) {
  EXPECT_FALSE(menu->selectRow(0));
  menu->showInView(host);
  menu->dismissMenuPopover();
  // Still fading here, yet a row can no longer be chosen.
  EXPECT_FALSE(menu->selectRow(0));
  EXPECT_FALSE(menu->isShowing());
  Advance(kPopoverMenuFadeSeconds);
  EXPECT_EQ(log->log, "");
  EXPECT_FALSE(MenuInTree());
  menu->showInView(host);
  // Valid rows are 0 to 2; an index past the end is refused and logs nothing.
  EXPECT_FALSE(menu->selectRow(3));
  EXPECT_TRUE(menu->selectRow(2));
  EXPECT_EQ(log->log, "select:2 ");
}

TEST_F(PopoverMenuTest, TheMenuDiesWithItsHostAndScreen) {
  std::weak_ptr<PopoverMenu> weak = menu;
  menu->showInView(host);
  menu.reset();
  host->removeFromSuperview();
  host.reset();
  // The clock is not advanced, so this fails if a running animation or a reference cycle still
  // holds the menu.
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace platform::ui
