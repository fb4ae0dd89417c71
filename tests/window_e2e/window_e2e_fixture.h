// A fixture for the window's end-to-end tests: a fresh folder, a virtual X
// server to start, and the program under test, killed if still running.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/platform/temp_home_fixture.h"
#include "tests/platform_window/xvfb_session.h"

namespace testsupport {

class WindowE2eTest : public ::testing::Test {
 protected:
  explicit WindowE2eTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    dir_ = FreshTestDirectory(prefix_);
    std::filesystem::create_directories(dir_);
    x_ = std::make_unique<XvfbSession>(dir_);
  }
  void TearDown() override {
    if (app_ > 0) {
      kill(app_, SIGKILL);
      WaitExit(app_);
    }
    x_.reset();
    std::filesystem::remove_all(dir_);
  }

  std::string prefix_;
  std::filesystem::path dir_;
  std::unique_ptr<XvfbSession> x_;
  pid_t app_ = -1;
};

}  // namespace testsupport
