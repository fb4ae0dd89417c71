// The side menu: toggling, the hidden left view, closing by a tap, replacing the centre.
#include <gtest/gtest.h>

#include "platform/ui/navigation_controller.h"
#include "platform/ui/side_menu.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

// Builds a side menu container with a navigation controller in the centre and Menu on the left.
// SetUp ends with Take() to throw away Home's loading and appearance lines, so the logs in the
// tests hold just what the tests cause.
class SideMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    home = Screen("Home");
    menu = Screen("Menu");
    nav = std::make_shared<NavigationController>(home);
    container = std::make_shared<SideMenuContainerViewController>(nav, menu);
    window->setRootViewController(container);
    Take();
  }
  std::shared_ptr<LoggingScreen> home, menu;
  std::shared_ptr<NavigationController> nav;
  std::shared_ptr<SideMenuContainerViewController> container;
};

TEST_F(SideMenuTest, FoundFromAnyScreenInside) {
  auto pushed = Screen("Pushed");
  nav->pushViewController(pushed, false);
  EXPECT_EQ(MenuContainerOf(*pushed), container);
  EXPECT_EQ(MenuContainerOf(*menu), container);
  EXPECT_EQ(container->centerViewController(), nav);
  auto presented = Screen("Modal");
  pushed->presentViewController(presented, false);
  // The lookup has to pass from a presented screen to the one that presented it, as well as
  // through the navigation stack.
  EXPECT_EQ(MenuContainerOf(*presented), container);
  EXPECT_EQ(MenuContainerOf(*Screen("Alone")), nullptr);
}

TEST_F(SideMenuTest, ToggleSlidesTheCentreThenRunsTheCompletion) {
  EXPECT_TRUE(menu->view()->isHidden());
  EXPECT_EQ(home->view()->window(), window);
  double doneAt = -1;
  container->toggleLeftSideMenuCompletion([&] { doneAt = Now(); });
  EXPECT_FALSE(menu->view()->isHidden());
  // The frame holds its end value as soon as the slide starts, so it cannot tell whether the slide
  // is over; the completion and didAppear can.
  EXPECT_EQ(nav->view()->frame().origin.x, kSideMenuWidth);  // end value at once, animated
  EXPECT_EQ(doneAt, -1);
  Advance(kSideMenuSlideDuration);
  EXPECT_DOUBLE_EQ(doneAt, kSideMenuSlideDuration);
  EXPECT_EQ(container->menuState(), MenuState::kLeftMenuOpen);
  // Home is missing from the log because the centre stays on screen while it is moved aside.
  EXPECT_EQ(Take(), (CallLog{"0.00 Menu willAppear", "0.20 Menu didAppear"}));
  container->toggleLeftSideMenuCompletion();
  Advance(kSideMenuSlideDuration);
  EXPECT_EQ(nav->view()->frame().origin.x, 0);
  EXPECT_TRUE(menu->view()->isHidden());
  EXPECT_EQ(Take(), (CallLog{"0.20 Menu willDisappear", "0.40 Menu didDisappear"}));
}

TEST_F(SideMenuTest, ATapOnTheCentreClosesTheOpenMenu) {
  container->setMenuState(MenuState::kLeftMenuOpen);
  Advance(kSideMenuSlideDuration);
  // The point has to lie to the right of kSideMenuWidth, where the shifted centre still shows;
  // further left it would hit the menu.
  TapAt({300, 300});
  Advance(kSideMenuSlideDuration);
  EXPECT_EQ(container->menuState(), MenuState::kClosed);
  EXPECT_EQ(nav->view()->frame().origin.x, 0);
}

TEST_F(SideMenuTest, CentreIsReplaceable) {
  auto other = std::make_shared<NavigationController>(Screen("Other"));
  container->setCenterViewController(other);
  // The old centre finishes disappearing before the new one loads its view, all at 0.00 because
  // the swap is not animated.
  EXPECT_EQ(Take(), (CallLog{"0.00 Home willDisappear", "0.00 Home didDisappear", "0.00 Other viewDidLoad",
                             "0.00 Other willAppear", "0.00 Other didAppear"}));
  EXPECT_EQ(nav->parentViewController(), nullptr);
  EXPECT_EQ(other->view()->superview(), container->view());
  EXPECT_EQ(other->view()->frame(), MakeRect(0, 0, 320, 568));
}

}  // namespace
}  // namespace platform::ui
