// The order and loop times of the appearance calls of every transition.
#include <gtest/gtest.h>

#include "platform/ui/navigation_controller.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

// Starts each test with A as the root of a navigation controller in the shown window, and with B
// and C made but not yet on the stack. Take returns the calls logged so far and empties the log,
// so each comparison covers what happened since the last one.
class AppearanceOrderTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    a = Screen("A");
    b = Screen("B");
    c = Screen("C");
    nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    // Drops the calls made while A appeared.
    Take();
  }
  // Views of the window's tree that belong to screens.
  bool InWindow(const std::shared_ptr<LoggingScreen>& s) {
    // isViewLoaded is asked first, so that the check does not itself load a view and add a
    // viewDidLoad to the log.
    return s->isViewLoaded() && s->view()->window() == window;
  }
  std::shared_ptr<LoggingScreen> a, b, c;
  std::shared_ptr<NavigationController> nav;
};

TEST_F(AppearanceOrderTest, RootAppearsWhenSetOnAShownWindow) {
  auto fresh = std::make_shared<Window>(MakeRect(0, 0, 320, 568));
  auto root = Screen("R");
  fresh->setRootViewController(root);
  // Setting the root loads its view, but the appearance calls wait until the window is shown.
  EXPECT_EQ(Take(), (CallLog{"0.00 R viewDidLoad"}));
  fresh->makeKeyAndVisible();
  EXPECT_EQ(Take(), (CallLog{"0.00 R willAppear", "0.00 R didAppear"}));
  fresh->setHidden(true);
  EXPECT_EQ(Take(), (CallLog{"0.00 R willDisappear", "0.00 R didDisappear"}));
}

TEST_F(AppearanceOrderTest, AnimatedPushTakesTheTransitionTime) {
  nav->pushViewController(b, true);
  EXPECT_EQ(Take(), (CallLog{"0.00 A willDisappear", "0.00 B viewDidLoad", "0.00 B willAppear"}));
  // The old screen stays in the window until the transition ends, since both are visible while it
  // runs.
  EXPECT_TRUE(InWindow(a));
  // Just short of the 0.35 second transition, so the closing calls must not have come yet.
  Advance(0.34);
  EXPECT_TRUE(Take().empty());
  Advance(0.01);
  EXPECT_EQ(Take(), (CallLog{"0.35 A didDisappear", "0.35 B didAppear"}));
  EXPECT_FALSE(InWindow(a));
  EXPECT_TRUE(InWindow(b));
}

// The screen to pop to is passed in, because the table's lambdas capture nothing. The expected
// times count from the start of act.
struct StackCase {
  const char* name;
  std::function<void(NavigationController&, const ViewControllerRef& a)> act;
  CallLog expected;
};

TEST_F(AppearanceOrderTest, PopsAndReplacementsInOrder) {
  // B logs viewDidLoad in the first case because a screen below the top is not loaded until it is
  // shown. A was loaded in SetUp, so it logs no load.
  const StackCase cases[] = {
      {"pop", [](NavigationController& n, const ViewControllerRef&) { n.popViewControllerAnimated(true); },
       {"0.00 C willDisappear", "0.00 B viewDidLoad", "0.00 B willAppear", "0.35 C didDisappear",
        "0.35 B didAppear"}},
      {"pop to root", [](NavigationController& n, const ViewControllerRef&) { n.popToRootViewControllerAnimated(false); },
       {"0.00 C willDisappear", "0.00 A willAppear", "0.00 C didDisappear", "0.00 A didAppear"}},
      {"pop to A", [](NavigationController& n, const ViewControllerRef& a) { n.popToViewController(a, true); },
       {"0.00 C willDisappear", "0.00 A willAppear", "0.35 C didDisappear", "0.35 A didAppear"}},
  };
  for (const StackCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    nav->setViewControllers({a, b, c});
    // Discards the calls from building the stack, including those that brought C to the top.
    Take();
    double start = Now();
    tc.act(*nav, a);
    Advance(0.5);
    CallLog got;
    // The log holds loop times, which grow from case to case. The start is subtracted and the
    // result printed with two decimals again, while the text from the first space on is kept.
    for (auto& line : Take()) {
      double t = std::stod(line) - start;
      char prefix[16];
      std::snprintf(prefix, sizeof prefix, "%.2f", t);
      got.push_back(prefix + line.substr(line.find(' ')));
    }
    EXPECT_EQ(got, tc.expected);
    EXPECT_TRUE(nav->topViewController()->view()->window() == window);
  }
}

TEST_F(AppearanceOrderTest, ReplacingTheStackWithoutAnimationEndsAtOnce) {
  // Without animation the four appearance calls and B's load all come before the call returns.
  nav->setViewControllers({b}, false);
  EXPECT_EQ(Take(), (CallLog{"0.00 A willDisappear", "0.00 B viewDidLoad", "0.00 B willAppear", "0.00 A didDisappear",
                             "0.00 B didAppear"}));
  EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerRef>{b}));
  // The replaced screen is released from its parent as well as from the window.
  EXPECT_EQ(a->parentViewController(), nullptr);
  EXPECT_FALSE(InWindow(a));
}

TEST_F(AppearanceOrderTest, PresentAndDismissHideAndShowThePresenter) {
  // The controller presents, but the calls go to A, its top screen.
  nav->presentViewController(c, true);
  EXPECT_EQ(Take(), (CallLog{"0.00 A willDisappear", "0.00 C viewDidLoad", "0.00 C willAppear"}));
  Advance(0.35);
  EXPECT_EQ(Take(), (CallLog{"0.35 A didDisappear", "0.35 C didAppear"}));
  EXPECT_FALSE(InWindow(a));
  EXPECT_TRUE(InWindow(c));
  EXPECT_EQ(c->presentingViewController(), nav);
  bool completed = false;
  // The presented screen dismisses itself. Without animation the completion has run by the time
  // the call returns.
  c->dismissViewControllerAnimated(false, [&] { completed = true; });
  EXPECT_EQ(Take(), (CallLog{"0.35 C willDisappear", "0.35 A willAppear", "0.35 C didDisappear", "0.35 A didAppear"}));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(InWindow(a));
  EXPECT_FALSE(InWindow(c));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(AppearanceOrderTest, OperationsDuringATransitionWaitForIt) {
  nav->pushViewController(b, true);
  nav->pushViewController(c, true);           // queued
  EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);  // queued: answers nothing yet
  // B is on the stack as soon as its transition starts; the queued push of C does not count yet.
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  // Each step of 0.35 ends one transition and starts the next at the same loop time, so the three
  // end at 0.35, 0.70 and 1.05.
  Advance(0.35);
  EXPECT_EQ(nav->viewControllers().size(), 3u);  // the push of C started
  Advance(0.35);
  EXPECT_EQ(nav->viewControllers().size(), 2u);  // then the pop
  Advance(0.35);
  EXPECT_EQ(nav->topViewController(), b);
  // The closing calls of one transition come before the opening calls of the next. B loads once,
  // so its return at 0.70 logs no viewDidLoad.
  EXPECT_EQ(Take(), (CallLog{"0.00 A willDisappear", "0.00 B viewDidLoad", "0.00 B willAppear", "0.35 A didDisappear",
                             "0.35 B didAppear", "0.35 B willDisappear", "0.35 C viewDidLoad", "0.35 C willAppear",
                             "0.70 B didDisappear", "0.70 C didAppear", "0.70 C willDisappear", "0.70 B willAppear",
                             "1.05 C didDisappear", "1.05 B didAppear"}));
}

TEST_F(AppearanceOrderTest, PopToAScreenNotOnTheStackChangesNothing) {
  nav->pushViewController(b, false);
  Take();
  // Neither an unknown screen nor null pops anything, and the empty answer says so.
  EXPECT_TRUE(nav->popToViewController(c, true).empty());
  EXPECT_TRUE(nav->popToViewController(nullptr, true).empty());
  // Longer than a transition, so one started by mistake would show in the log.
  Advance(1);
  EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerRef>{a, b}));
  EXPECT_TRUE(Take().empty());
}

TEST_F(AppearanceOrderTest, OperationsAnswerThePoppedScreens) {
  nav->setViewControllers({a, b, c});
  // The popped screens are listed from the bottom of the stack up.
  EXPECT_EQ(nav->popToRootViewControllerAnimated(false), (std::vector<ViewControllerRef>{b, c}));
  EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);  // only the root is left
  nav->pushViewController(b, false);
  // With no transition running, the pop happens at once and answers its screen, where a queued one
  // answers null.
  EXPECT_EQ(nav->popViewControllerAnimated(false), b);
  EXPECT_EQ(b->parentViewController(), nullptr);
  EXPECT_EQ(a->navigationController(), nav);
}

}  // namespace
}  // namespace platform::ui
