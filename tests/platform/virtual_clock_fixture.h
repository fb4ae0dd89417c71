// A fixture whose main loop runs on the virtual clock, emptied before and
// after each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/main_loop.h"

namespace testsupport {

class VirtualClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset();
    // Off first: turning it on restarts the virtual clock at 0 even when an
    // earlier test left it on.
    platform::MainLoop::main().useVirtualClock(false);
    platform::MainLoop::main().useVirtualClock(true);
  }
  void TearDown() override {
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(false);
  }
};

}  // namespace testsupport
