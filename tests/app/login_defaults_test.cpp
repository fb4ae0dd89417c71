/*
 * Checks how a stored login becomes a user id. UserIdFromText turns text into a 32-bit number or
 * nothing, and LoginDefaults applies that rule to the id kept in the user defaults beside the
 * name. The fixture tests write the two keys directly or through store, then read them back
 * through LoginDefaults.
 */
#include "app/shell/login_defaults.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/user_defaults.h"
#include "tests/app/app_screen_fixture.h"

namespace app {
namespace {

TEST(UserIdFromTextTest, TakesWholeDecimalNumbersWithin32Bits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> id;
  };
  // Leading zeros are fine, but spaces, a plus sign and hex are not. The lowest id is written as
  // -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int.
  const Case kCases[] = {
      {"42", 42},
      {"007", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {" 42", std::nullopt},
      {"42 ", std::nullopt},
      {"4.2", std::nullopt},
      {"+42", std::nullopt},
      {"0x2a", std::nullopt},
      {"(null)", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(UserIdFromText(c.text), c.id) << c.text;
}

using LoginDefaultsTest = apptest::AppScreenTest;

TEST_F(LoginDefaultsTest, LoggedInNeedsBothKeysAndANumericId) {
  struct Case {
    std::optional<nlohmann::json> name, id;
    std::optional<std::int32_t> expected;
  };
  // The name only has to be present: an empty one still counts as logged in, a missing one does
  // not.
  const Case kCases[] = {
      {"wang", "42", 42},
      {"wang", "007", 7},
      {"", "42", 42},
      {std::nullopt, "42", std::nullopt},
      {"wang", std::nullopt, std::nullopt},
      {"wang", "", std::nullopt},
      {"wang", "abc", std::nullopt},
      {"wang", "4294967296", std::nullopt},
      {"wang", 42, std::nullopt},  // only texts are logins
  };
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  for (const Case& c : kCases) {
    // Without this, a key left by the previous row would stand in for one this row leaves out.
    LoginDefaults::clear();
    if (c.name) defaults.setObject(*c.name, kLoginUserNameKey);
    if (c.id) defaults.setObject(*c.id, kLoginUserIdKey);
    EXPECT_EQ(LoginDefaults::loggedInUserId(), c.expected) << (c.id ? c.id->dump() : "no id");
  }
}

TEST_F(LoginDefaultsTest, StoreAndClearSurviveAReload) {
  LoginDefaults::store("wang", "42");
  platform::UserDefaults::standard().reload();
  EXPECT_EQ(LoginDefaults::userName(), "wang");
  EXPECT_EQ(LoginDefaults::userIdText(), "42");
  LoginDefaults::clear();
  platform::UserDefaults::standard().reload();
  // Clearing has to remove the keys, not blank them, since an empty name would still count as
  // present.
  EXPECT_FALSE(platform::UserDefaults::standard().hasKey(kLoginUserNameKey));
  EXPECT_FALSE(platform::UserDefaults::standard().hasKey(kLoginUserIdKey));
}

}  // namespace
}  // namespace app
