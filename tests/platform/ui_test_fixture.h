// A fixture for view tests: the main loop on a fresh virtual clock, an empty
// animation log, the default screen, and a shown 320 x 568 window.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/main_loop.h"
#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace platform::ui {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop::main().reset();
    MainLoop::main().useVirtualClock(false);
    MainLoop::main().useVirtualClock(true);  // time 0
    ClearAnimationLog();
    ResetScreenSettings();
    window = std::make_shared<Window>(MakeRect(0, 0, 320, 568));
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    MainLoop::main().reset();
  }
  // Runs the loop for `seconds` of virtual time.
  static void Advance(double seconds) { MainLoop::main().advance(seconds); }
  static double Now() { return MainLoop::main().now(); }

  std::shared_ptr<Window> window;
};

}  // namespace platform::ui
