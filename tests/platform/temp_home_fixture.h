// Fresh folders for the platform tests, and a fixture whose application home
// is one of them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/foundation/app_home.h"

namespace testsupport {

// <temp>/<prefix>_<pid>_<test name>, removed first if it is left from an
// earlier run (not created).
inline std::filesystem::path FreshTestDirectory(const std::string& prefix) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      (prefix + "_" + std::to_string(::getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  return dir;
}

// Points the application home at FreshTestDirectory(prefix) for the test, and
// removes the folder and the choice afterwards.
class TempHomeTest : public ::testing::Test {
 protected:
  explicit TempHomeTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    home_ = FreshTestDirectory(prefix_);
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
