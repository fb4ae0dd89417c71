/*
 * Checks which folder is taken as the home and which standard folders hang below it. The choice
 * rests on process-wide state, two environment variables and the path given to SetHomeDirectory,
 * so the fixture saves the variables before a test and restores them afterwards. Each test works
 * under a fresh root that is removed at the end.
 */
#include "platform/foundation/app_home.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

class AppHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::FreshTestDirectory("app_home_test");
    const char* card = std::getenv("CARD_HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied, because a later setenv may invalidate the pointer from getenv; nullopt keeps an
    // unset variable apart from an empty one.
    saved_card_ = card ? std::optional<std::string>(card) : std::nullopt;
    saved_xdg_ = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  }
  void TearDown() override {
    if (saved_card_) setenv("CARD_HOME", saved_card_->c_str(), 1); else unsetenv("CARD_HOME");
    if (saved_xdg_) setenv("XDG_DATA_HOME", saved_xdg_->c_str(), 1); else unsetenv("XDG_DATA_HOME");
    SetHomeDirectory({});
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  std::optional<std::string> saved_card_, saved_xdg_;
};

TEST_F(AppHomeTest, ChosenHomeWinsOverTheEnvironment) {
  setenv("CARD_HOME", (root_ / "env").c_str(), 1);
  setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(HomeDirectory(), root_ / "env");
  unsetenv("CARD_HOME");
  EXPECT_EQ(HomeDirectory(), root_ / "xdg" / "cardcapture");
  uint64_t generation = HomeGeneration();
  SetHomeDirectory(root_ / "chosen");
  // Compared with the earlier reading, so changes made by previous tests do not matter.
  EXPECT_GT(HomeGeneration(), generation);
  EXPECT_EQ(HomeDirectory(), root_ / "chosen");
}

TEST_F(AppHomeTest, StandardFoldersAreMadeOnDemandForTheUserOnly) {
  SetHomeDirectory(root_ / "h");
  EXPECT_EQ(DocumentsDirectory(), root_ / "h" / "Documents");
  EXPECT_EQ(LibraryDirectory(), root_ / "h" / "Library");
  EXPECT_EQ(TemporaryDirectory(), root_ / "h" / "tmp");
  EXPECT_EQ(CachesDirectory(), root_ / "h" / "Library" / "Caches");
  for (const char* dir : {"Documents", "Library", "tmp"}) {
    struct stat st {};
    ASSERT_EQ(::stat((root_ / "h" / dir).c_str(), &st), 0) << dir;
    // The mask keeps the group and other bits: 0700 passes, while 0755 leaves 0055 and fails.
    EXPECT_EQ(st.st_mode & 0077, 0u) << dir;
  }
}

}  // namespace
}  // namespace platform
