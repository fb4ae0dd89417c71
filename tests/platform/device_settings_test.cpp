/*
 * Checks where the reported system version, screen and idiom come from. A value set by a test wins
 * over the environment variable, which wins over the built-in default. Variables changed in
 * mid-test show up in the next read without a reset.
 */
#include "platform/foundation/device_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

class DeviceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("CARD_SYSTEM_VERSION");
    unsetenv("CARD_SCREEN");
    ResetDeviceSettings();
  }
  // The same clearing serves both ends, so neither variables nor overrides leak into a later test.
  void TearDown() override { SetUp(); }
};

TEST_F(DeviceSettingsTest, DefaultsAreAVersionSevenPhoneAt320x568Scale2) {
  EXPECT_EQ(SystemVersion(), "7.0");
  EXPECT_EQ(InterfaceIdiom(), UserInterfaceIdiom::kPhone);
  EXPECT_EQ(MainScreenSize(), (Size{320, 568}));
  EXPECT_EQ(MainScreenScale(), 2);
}

TEST_F(DeviceSettingsTest, VersionTextsReadAsNumbers) {
  // The number stops after the second component, so 4.3.5 reads as 4.3 with major version 4; text
  // without a leading number gives 0 for both.
  struct Case {
    const char* text;
    double number;
    int major;
  } const kCases[] = {
      {"7.0.3", 7.0, 7}, {"6.1", 6.1, 6}, {"10", 10, 10}, {"4.3.5", 4.3, 4}, {"beta", 0, 0},
  };
  for (const Case& c : kCases) {
    SetSystemVersion(c.text);
    EXPECT_EQ(SystemVersion(), c.text);
    EXPECT_DOUBLE_EQ(SystemVersionNumber(), c.number) << c.text;
    EXPECT_EQ(SystemMajorVersion(), c.major) << c.text;
  }
  SetSystemVersion("");
  EXPECT_EQ(SystemVersion(), "7.0");
}

TEST_F(DeviceSettingsTest, EnvironmentChoosesUnlessATestDoes) {
  setenv("CARD_SYSTEM_VERSION", "6.1", 1);
  setenv("CARD_SCREEN", "320x480@1", 1);
  EXPECT_EQ(SystemVersion(), "6.1");
  EXPECT_EQ(MainScreenSize(), (Size{320, 480}));
  EXPECT_EQ(MainScreenScale(), 1);
  SetMainScreen({375, 667}, 2);
  SetSystemVersion("7.1");
  EXPECT_EQ(MainScreenSize(), (Size{375, 667}));
  EXPECT_EQ(MainScreenScale(), 2);
  EXPECT_EQ(SystemVersion(), "7.1");
  // The scale goes from the test's 2 to the 1 in 320x480@1, which shows that the override is gone.
  SetMainScreen({0, 0}, 0);  // back to the environment's
  EXPECT_EQ(MainScreenScale(), 1);
}

TEST_F(DeviceSettingsTest, MalformedScreenTextGivesTheDefault) {
  // One bad part rejects the whole text: 320x480@2junk gives the default height 568, not 480. The
  // cases are a missing scale, a missing size, trailing text, a negative width and a zero scale.
  for (const char* text : {"320x480", "x@2", "320x480@2junk", "-320x480@2", "320x480@0"}) {
    setenv("CARD_SCREEN", text, 1);
    EXPECT_EQ(MainScreenSize(), (Size{320, 568})) << text;
    EXPECT_EQ(MainScreenScale(), 2) << text;
  }
}

TEST_F(DeviceSettingsTest, IdiomIsSettable) {
  SetInterfaceIdiom(UserInterfaceIdiom::kPad);
  EXPECT_EQ(InterfaceIdiom(), UserInterfaceIdiom::kPad);
  ResetDeviceSettings();
  EXPECT_EQ(InterfaceIdiom(), UserInterfaceIdiom::kPhone);
}

}  // namespace
}  // namespace platform
