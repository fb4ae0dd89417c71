/*
 * Checks the shared defaults store: typed reads and writes, answers for missing keys, conversions
 * between text and numbers, and the file behind it. The tests all work on the one standard()
 * object, whose file follows the current home directory. They call reload to drop what is in
 * memory and read the file again, which takes the place of restarting the program.
 */
#include "platform/foundation/user_defaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/foundation/app_home.h"
#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

class UserDefaultsTest : public testsupport::TempHomeTest {
 protected:
  UserDefaultsTest() : TempHomeTest("defaults_test") {}
};

TEST_F(UserDefaultsTest, TypedValuesSurviveARestart) {
  UserDefaults& d = UserDefaults::standard();
  d.setString("li", "username");
  d.setInteger(7, "status");
  d.setBool(true, "wifi");
  d.setDouble(1.5, "strLastUploadUserdataTimeKey");
  // This is the largest unsigned 64-bit value. A signed integer cannot hold it and a double would
  // round it, so it comes back intact only if it is stored as unsigned.
  d.setUnsigned(18446744073709551615ull, "strCardRevisionKey");
  d.setStringArray({"zh-Hans", "en"}, "AppleLanguages");
  EXPECT_TRUE(d.synchronize());
  d.reload();
  EXPECT_EQ(d.stringForKey("username"), "li");
  EXPECT_EQ(d.integerForKey("status"), 7);
  EXPECT_TRUE(d.boolForKey("wifi"));
  EXPECT_EQ(d.doubleForKey("strLastUploadUserdataTimeKey"), 1.5);
  EXPECT_EQ(d.unsignedForKey("strCardRevisionKey"), 18446744073709551615ull);
  EXPECT_EQ(d.stringArrayForKey("AppleLanguages"), (std::vector<std::string>{"zh-Hans", "en"}));
}

TEST_F(UserDefaultsTest, MissingKeysAnswerEmptyValues) {
  UserDefaults& d = UserDefaults::standard();
  // Texts and arrays come back as optionals, so a missing one differs from an empty one. Numbers
  // and booleans give 0 and false, and only hasKey tells these from stored values.
  EXPECT_FALSE(d.stringForKey("nothing").has_value());
  EXPECT_EQ(d.integerForKey("nothing"), 0);
  EXPECT_FALSE(d.boolForKey("nothing"));
  EXPECT_FALSE(d.hasKey("nothing"));
  EXPECT_FALSE(d.arrayForKey("nothing").has_value());
}

TEST_F(UserDefaultsTest, RemoveDropsTheValue) {
  UserDefaults& d = UserDefaults::standard();
  d.setString("7", "userid");
  d.removeObjectForKey("userid");
  // No synchronize call comes before this reload, so a removal must last without one.
  d.reload();
  EXPECT_FALSE(d.stringForKey("userid").has_value());
}

TEST_F(UserDefaultsTest, NumbersReadAsTextAndTextsAsNumbers) {
  UserDefaults& d = UserDefaults::standard();
  d.setInteger(42, "n");
  d.setString("12", "t");
  EXPECT_EQ(d.stringForKey("n"), "42");
  EXPECT_EQ(d.integerForKey("t"), 12);
}

TEST_F(UserDefaultsTest, LanguagesAreRegisteredAndCanBeSeeded) {
  UserDefaults& d = UserDefaults::standard();
  // The languages are there before the test sets any, and a value that is set takes precedence
  // over the registered one.
  ASSERT_TRUE(d.arrayForKey("AppleLanguages").has_value());
  d.setStringArray({"zh-Hant"}, "AppleLanguages");
  EXPECT_EQ(d.stringArrayForKey("AppleLanguages")->front(), "zh-Hant");
}

TEST_F(UserDefaultsTest, ChangingTheHomeReloadsFromTheNewHome) {
  UserDefaults& d = UserDefaults::standard();
  d.setString("first", "k");
  std::filesystem::path other = home_ / "other";
  SetHomeDirectory(other);
  EXPECT_FALSE(d.stringForKey("k").has_value());
  // Going back finds the old value again, though synchronize was never called before the switch.
  SetHomeDirectory(home_);
  EXPECT_EQ(d.stringForKey("k"), "first");
}

TEST_F(UserDefaultsTest, CorruptFileReadsAsEmptyAndFileIsPrivate) {
  UserDefaults& d = UserDefaults::standard();
  d.setString("v", "k");
  struct stat st {};
  ASSERT_EQ(::stat(d.filePath().c_str(), &st), 0);
  // The mask 0077 picks the permission bits of group and others. All must be off, as in mode 0600.
  EXPECT_EQ(st.st_mode & 0077, 0u);
  {
    FILE* f = std::fopen(d.filePath().c_str(), "w");
    std::fputs("{{{ not json", f);
    std::fclose(f);
  }
  // The old value is still in memory at this point. The reload must drop it even though the file
  // cannot be parsed.
  d.reload();
  EXPECT_FALSE(d.stringForKey("k").has_value());
}

}  // namespace
}  // namespace platform
