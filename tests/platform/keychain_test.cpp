/*
 * Exercises the keychain, which stores its items in a file under the home directory.
 * Keychain::standard() is one shared object, so the tests are kept apart by the temporary home
 * that the fixture supplies and not by separate instances.
 */
#include "platform/foundation/keychain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"
#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

class KeychainTest : public testsupport::TempHomeTest {
 protected:
  KeychainTest() : TempHomeTest("keychain_test") {}
};

TEST_F(KeychainTest, SecretsSurviveAndAreReadableByTheUserOnly) {
  Keychain& k = Keychain::standard();
  ClearDebugLog();
  ASSERT_TRUE(k.setSecret("s3cret-pass", "passwordkey"));
  ASSERT_TRUE(k.setSecret("tok", "token"));
  EXPECT_EQ(k.secret("passwordkey"), "s3cret-pass");
  EXPECT_EQ(k.secret("token"), "tok");
  EXPECT_FALSE(k.secret("missing").has_value());
  struct stat st {};
  ASSERT_EQ(::stat(k.filePath().c_str(), &st), 0);
  // The mask drops the file type bits. 0600 on the file and 0700 on its folder leave group and
  // others no access at all.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(std::filesystem::path(k.filePath()).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The log was cleared before the first write, so this covers storing as well as reading the
  // secret.
  EXPECT_FALSE(DebugLogContains("s3cret-pass"));
}

TEST_F(KeychainTest, RemoveForgetsTheItemOnly) {
  Keychain& k = Keychain::standard();
  k.setSecret("a", "passwordkey");
  k.setSecret("b", "token");
  EXPECT_TRUE(k.remove("passwordkey"));
  // Removing an item that is already gone still reports success.
  EXPECT_TRUE(k.remove("passwordkey"));
  EXPECT_FALSE(k.secret("passwordkey").has_value());
  EXPECT_EQ(k.secret("token"), "b");
}

TEST_F(KeychainTest, ItemsFollowTheHome) {
  Keychain& k = Keychain::standard();
  k.setSecret("a", "token");
  SetHomeDirectory(home_ / "elsewhere");
  // The same object must look under the new home at once, without answering from items it read or
  // wrote under the old one.
  EXPECT_FALSE(k.secret("token").has_value());
}

}  // namespace
}  // namespace platform
