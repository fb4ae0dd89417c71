/*
 * Drives WindowInput with mouse, wheel and key calls and checks what reaches the views and the
 * keyboard handlers. Window pixels are divided by the scale, 2 here, to give points.
 */
#include "platform/ui/sdl_window/window_input.h"

#include <gtest/gtest.h>

#include "platform/ui/scroll_view.h"
#include "tests/platform/phase_log_view.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

class WindowInputTest : public UiTest {};

// Pixel (40, 60) arrives as point (20, 30). The log holds one begin, one move and one end, so
// neither the move before the press nor the second release reached the view.
TEST_F(WindowInputTest, MouseButtonIsAFingerAtHalfThePixels) {
  auto view = std::make_shared<PhaseLogView>(MakeRect(0, 0, 100, 100));
  window->addSubview(view);
  WindowInput input(2);
  input.mouseMove(10, 10);  // no button: nothing delivered
  input.mouseDown(40, 60);
  EXPECT_TRUE(input.isPressed());
  input.mouseMove(80, 100);
  input.mouseUp(100, 120);
  input.mouseUp(100, 120);  // a second release is ignored
  EXPECT_FALSE(input.isPressed());
  EXPECT_EQ(view->log, "B(20,30)M(40,50)E(50,60)");
}

TEST_F(WindowInputTest, WheelScrollsUnderThePointerAndKeysReachTheirHandlers) {
  auto scroll = std::make_shared<ScrollView>(MakeRect(0, 0, 320, 200));
  scroll->setContentSize({320, 1000});
  window->addSubview(scroll);
  std::string typed;
  KeyboardHandlers keys{[&](const std::string& t) { typed += t; }, [&] { typed += "<ret>"; },
                        [&] { typed += "<bs>"; }};
  WindowInput input(2, keys);
  // wheel() takes no position, so this move decides which view scrolls: pixel (100, 100) is point
  // (50, 50), inside the scroll view.
  input.mouseMove(100, 100);
  input.wheel(0, -2);  // toward the user: down the content
  EXPECT_EQ(scroll->contentOffset().y, 2 * kWheelStepPoints);
  input.wheel(0, 1);
  EXPECT_EQ(scroll->contentOffset().y, kWheelStepPoints);
  input.text("王伟");
  input.text("");
  input.backspace();
  input.returnKey();
  EXPECT_EQ(typed, "王伟<bs><ret>");
  WindowInput silent(2);  // no handlers: keys are dropped
  silent.text("x");
  silent.returnKey();
  silent.backspace();
}

}  // namespace
}  // namespace platform::ui
