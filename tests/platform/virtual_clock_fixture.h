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
    platform::MainLoop::main().useVirtualClock(true);
  }
  void TearDown() override {
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(false);
  }
};

}  // namespace testsupport
