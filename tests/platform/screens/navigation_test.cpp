// Screens in a navigation stack: loading, frames, the bar and its items.
#include <gtest/gtest.h>

#include "platform/ui/bar_item_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

// Puts screen A at the root of a navigation controller in the fixture's window. The base SetUp has
// to run first, since Screen() hands out the log created there. A's loading and appearance lines
// stay in the log, so a test that reads it sees them ahead of its own.
class NavigationTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    a = Screen("A");
    nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
  }
  std::shared_ptr<LoggingScreen> a;
  std::shared_ptr<NavigationController> nav;
};

TEST_F(NavigationTest, ViewLoadsOnFirstAccessOnce) {
  auto s = Screen("S");
  s->title = "set before load";
  EXPECT_FALSE(s->isViewLoaded());
  ViewRef v = s->view();
  EXPECT_EQ(s->view(), v);
  // The three A lines come from SetUp. S is in no window, so it loads without appearing, and
  // asking for its view twice leaves a single viewDidLoad.
  EXPECT_EQ(Take(), (CallLog{"0.00 A viewDidLoad", "0.00 A willAppear", "0.00 A didAppear", "0.00 S viewDidLoad"}));
  EXPECT_EQ(v->frame(), ApplicationFrame());
  EXPECT_EQ(v->nextResponder(), s);
}

TEST_F(NavigationTest, FirstLayoutHasTheFinalWidth) {
  // The screen size changes before the window and controllers are made. The first recorded layout
  // must already be 375 wide; a 320 there would mean the content was laid out once at the old
  // width and then corrected.
  SetMainScreen({{375, 667}, 2});
  auto wide = std::make_shared<Window>(MakeRect(0, 0, 375, 667));
  wide->makeKeyAndVisible();
  auto s = Screen("S");
  wide->setRootViewController(std::make_shared<NavigationController>(s));
  ASSERT_FALSE(s->layoutWidths.empty());
  EXPECT_EQ(s->layoutWidths.front(), 375);
}

TEST_F(NavigationTest, ContentFramesFollowEdgesAndBar) {
  EXPECT_EQ(nav->navigationBar()->frame(), MakeRect(0, 20, 320, 44));
  EXPECT_EQ(a->view()->frame(), MakeRect(0, 0, 320, 568));  // extended under the translucent bar
  auto b = Screen("B");
  // Opting out of extended edges keeps B below the bar even while the bar is translucent: it
  // starts at 20 + 44 = 64 and is 568 - 64 = 504 high.
  b->edgesForExtendedLayout = kRectEdgeNone;
  nav->pushViewController(b, false);
  EXPECT_EQ(b->view()->frame(), MakeRect(0, 64, 320, 504));
  nav->setNavigationBarHidden(true, false);
  EXPECT_TRUE(nav->navigationBar()->isHidden());
  EXPECT_EQ(b->view()->frame(), MakeRect(0, 0, 320, 568));
  // Showing with animation unhides the bar and gives it its final frame at once, whereas hiding
  // with animation sets the hidden flag after the slide has ended.
  nav->setNavigationBarHidden(false, true);
  EXPECT_FALSE(nav->navigationBar()->isHidden());
  EXPECT_EQ(nav->navigationBar()->frame(), MakeRect(0, 20, 320, 44));
  nav->setNavigationBarHidden(true, true);
  EXPECT_FALSE(nav->navigationBar()->isHidden());  // slides out first
  Advance(kNavigationBarHideDuration);
  EXPECT_TRUE(nav->navigationBar()->isHidden());
  nav->setNavigationBarHidden(false, false);
  nav->navigationBar()->setTranslucent(false);
  auto c = Screen("C");
  nav->pushViewController(c, false);
  EXPECT_EQ(c->view()->frame(), MakeRect(0, 64, 320, 504));  // an opaque bar keeps content below it
  // With the status bar gone the bar moves up by 20, so the content gains the same height: 568 -
  // 44 = 524.
  Application::shared().setStatusBarHidden(true, StatusBarAnimation::kSlide);
  EXPECT_EQ(nav->navigationBar()->frame(), MakeRect(0, 0, 320, 44));
  EXPECT_EQ(c->view()->frame(), MakeRect(0, 44, 320, 524));
}

TEST_F(NavigationTest, BackButtonTitledByTheScreenBelow) {
  a->title = "Cards";
  auto b = Screen("B");
  nav->pushViewController(b, false);
  auto bar = nav->navigationBar();
  ASSERT_TRUE(bar->backButtonView());
  EXPECT_EQ(bar->backButtonView()->displayedText(), "Cards");
  // The back item belongs to the screen that is returned to, so it is set on A and not on B, and
  // it takes precedence over A's title.
  a->navigationItem().setBackBarButtonItem(BarButtonItem::withTitle("Back to list"));
  nav->popViewControllerAnimated(false);
  nav->pushViewController(b, false);
  EXPECT_EQ(bar->backButtonView()->displayedText(), "Back to list");
  // B is on screen from here on, so these item changes have to reach the bar immediately, without
  // another push or pop.
  b->navigationItem().setHidesBackButton(true);
  EXPECT_EQ(bar->backButtonView(), nullptr);
  b->navigationItem().setHidesBackButton(false);
  b->navigationItem().setLeftBarButtonItem(BarButtonItem::withTitle("Menu"));
  EXPECT_EQ(bar->backButtonView(), nullptr);  // replaced by the left item
  b->navigationItem().setLeftBarButtonItem(nullptr);
  ASSERT_TRUE(TapTitle("Back to list"));
  // The tap starts an animated pop, so the transition is given its full time before the top screen
  // is checked.
  Advance(kScreenTransitionDuration);
  EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(NavigationTest, ItemsSitByMarginsAndFixedSpaces) {
  auto left = std::make_shared<View>(MakeRect(0, 0, 30, 30));
  auto right = std::make_shared<View>(MakeRect(0, 0, 35, 30));
  auto title = std::make_shared<View>(MakeRect(41, 0, 100, 30));
  NavigationItem& item = a->navigationItem();
  item.setLeftBarButtonItems({BarButtonItem::fixedSpace(-15), BarButtonItem::withCustomView(left)});
  item.setRightBarButtonItems({BarButtonItem::fixedSpace(-10), BarButtonItem::withCustomView(right)});
  item.setTitleView(title);
  // Left: margin 16 - 15 = 1. Right: 16 - 10 = 6 points from the edge, so x is 320 - 6 - 35 = 279.
  // Vertically, a 30 point view in a 44 point bar sits at (44 - 30) / 2 = 7. The title's own x of
  // 41 gives way to centring.
  EXPECT_EQ(left->frame(), MakeRect(1, 7, 30, 30));
  EXPECT_EQ(right->frame(), MakeRect(320 - 6 - 35, 7, 35, 30));
  EXPECT_EQ(title->frame(), MakeRect(110, 7, 100, 30));
  EXPECT_EQ(title->superview(), nav->navigationBar());
}

TEST_F(NavigationTest, TextItemsRunTheirActionWhileTheTargetLives) {
  int taps = 0;
  auto target = std::make_shared<int>(0);
  auto item = BarButtonItem::withTitle("Save");
  item->setAction(target, [&](BarButtonItem&) { ++taps; });
  a->navigationItem().setRightBarButtonItem(item);
  ASSERT_TRUE(TapTitle("Save"));
  EXPECT_EQ(taps, 1);
  // This drops the test's reference to the target. The button remains and can still be tapped, but
  // the item must not keep the target alive, so the count stays at 1.
  target.reset();
  ASSERT_TRUE(TapTitle("Save"));
  EXPECT_EQ(taps, 1);
}

TEST_F(NavigationTest, AScreenPreferringNoStatusBarHidesItWhileShown) {
  struct FullScreen : ViewController {
    bool prefersStatusBarHidden() const override { return true; }
  };
  nav->pushViewController(std::make_shared<FullScreen>(), false);
  EXPECT_TRUE(IsStatusBarHidden());
  EXPECT_EQ(nav->navigationBar()->frame().origin.y, 0);
  // Hiding that came from a screen's preference ends with that screen. Hiding asked for through
  // the application, as below, outlasts a push of a screen that has no such preference.
  nav->popViewControllerAnimated(false);
  EXPECT_FALSE(IsStatusBarHidden());
  Application::shared().setStatusBarHidden(true);  // hidden on purpose: stays hidden
  nav->pushViewController(Screen("B"), false);
  EXPECT_TRUE(IsStatusBarHidden());
}

TEST_F(NavigationTest, DelegateHearsWillAndDidShow) {
  struct Recorder : NavigationControllerDelegate {
    std::vector<std::string> calls;
    void navigationControllerWillShowViewControllerAnimated(NavigationController&, ViewController& vc,
                                                            bool animated) override {
      calls.push_back("will " + vc.title + (animated ? " animated" : ""));
    }
    void navigationControllerDidShowViewControllerAnimated(NavigationController&, ViewController& vc,
                                                           bool) override {
      calls.push_back("did " + vc.title);
    }
  };
  // The recorder is attached after A was shown, so the list starts with B. The will call arrives
  // inside the push itself, and the did call once the transition time has passed.
  auto recorder = std::make_shared<Recorder>();
  nav->delegate = recorder;
  auto b = Screen("B");
  b->title = "B";
  nav->pushViewController(b, true);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will B animated"}));
  Advance(kScreenTransitionDuration);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will B animated", "did B"}));
}

TEST_F(NavigationTest, ToolbarItemsShareTheFreeWidth) {
  auto one = BarButtonItem::withTitle("One");
  auto two = std::make_shared<View>(MakeRect(0, 0, 40, 30));
  nav->toolbar()->setItems({BarButtonItem::flexibleSpace(), one, BarButtonItem::flexibleSpace(),
                            BarButtonItem::withCustomView(two)});
  nav->setToolbarHidden(false);
  EXPECT_EQ(nav->toolbar()->frame(), MakeRect(0, 524, 320, 44));
  EXPECT_EQ(RectMaxX(two->frame()), 320 - kBarItemMargin);
  // Spaces count as items, so index 1 is the "One" button, after the first flexible space.
  ViewRef oneView = nav->toolbar()->viewForItemAt(1);
  double gapBefore = oneView->frame().origin.x - kBarItemMargin;
  // Neighbouring views also have the standard spacing between them, which is taken off so that
  // just the flexible part is compared. The tolerance of 1 leaves room for rounding.
  double gapAfter = two->frame().origin.x - RectMaxX(oneView->frame()) - kBarItemSpacing;
  EXPECT_NEAR(gapBefore, gapAfter, 1);
}

}  // namespace
}  // namespace platform::ui
