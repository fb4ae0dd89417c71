// A test fixture whose application home is a fresh folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app_home.h"

namespace testsupport {

// Points the application home at <temp>/<prefix>_<pid>_<test name> (emptied
// first) for the test, and removes the folder and the choice afterwards.
class TempHomeTest : public ::testing::Test {
 protected:
  explicit TempHomeTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() /
            (prefix_ + "_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(home_);
    platform::SetHomeDirectory(home_);
  }
  void TearDown() override {
    platform::SetHomeDirectory({});
    std::filesystem::remove_all(home_);
  }
  std::filesystem::path home_;

 private:
  std::string prefix_;
};

}  // namespace testsupport
