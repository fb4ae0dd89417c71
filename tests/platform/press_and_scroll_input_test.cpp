// The held-finger and wheel calls of the input API (what a window's mouse uses).
#include <gtest/gtest.h>

#include "platform/ui/scroll_view.h"
#include "platform/ui/touch_input.h"
#include "platform/ui/view.h"
#include "tests/platform/phase_log_view.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

class PressAndScrollInputTest : public UiTest {};

TEST_F(PressAndScrollInputTest, AHeldFingerDeliversEachPhaseAtOnceWithoutMovingTheClock) {
  // The view's origin is (10, 10), so the logged points are the window's points less 10 each way.
  auto view = std::make_shared<PhaseLogView>(MakeRect(10, 10, 100, 100));
  window->addSubview(view);
  const int finger = PressDown({20, 30});
  // 0 is the value for a press that reached nothing, as with the hidden window below.
  ASSERT_NE(finger, 0);
  EXPECT_EQ(view->log, "B(10,20)");
  PressMove(finger, {200, 300});  // leaves the view, still its touch
  PressUp(finger, {60, 40});
  EXPECT_EQ(view->log, "B(10,20)M(190,290)E(50,30)");
  EXPECT_EQ(Now(), 0);
  PressMove(finger, {1, 1});  // lifted: ignored
  PressUp(12345, {1, 1});     // never pressed: ignored
  EXPECT_EQ(view->log, "B(10,20)M(190,290)E(50,30)");
  window->setHidden(true);
  EXPECT_EQ(PressDown({20, 30}), 0);
}

TEST_F(PressAndScrollInputTest, TheWheelScrollsTheScrollViewUnderThePointWithinItsLimits) {
  auto scroll = std::make_shared<ScrollView>(MakeRect(0, 100, 320, 200));
  // 500 points of content in a 200-point view let the offset run from 0 to 300.
  scroll->setContentSize({320, 500});
  auto inner = std::make_shared<View>(MakeRect(0, 0, 320, 50));
  scroll->addSubview(inner);
  window->addSubview(scroll);
  struct Case {
    double dy;
    bool moved;
    double offset;
  };
  // The cases build on each other: -10 is held at 0, 120 moves to 120, 500 more stops at 300, 1
  // more changes nothing and -50 gives 250. The call returns true only if the offset changed.
  const Case kCases[] = {{-10, false, 0}, {120, true, 120}, {500, true, 300}, {1, false, 300}, {-50, true, 250}};
  for (const Case& c : kCases) {
    EXPECT_EQ(ScrollAt({160, 150}, 0, c.dy), c.moved) << c.dy;
    EXPECT_EQ(scroll->contentOffset().y, c.offset) << c.dy;
  }
  EXPECT_FALSE(ScrollAt({160, 50}, 0, 10));  // no scroll view there
  scroll->setScrollEnabled(false);
  // The offset is 250, so there is room to scroll back and only the disabled flag can stop it.
  EXPECT_FALSE(ScrollAt({160, 150}, 0, -10));
}

}  // namespace
}  // namespace platform::ui
