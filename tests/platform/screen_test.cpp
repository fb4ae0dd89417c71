/*
 * Checks the simulated device: screen size and scale, status bar, system version and orientation.
 * Values come from defaults, environment variables or setter calls, all of them process-wide, so
 * the fixture clears them before and after each test.
 */
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/notification_center.h"

namespace platform::ui {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("CARD_SCREEN");
    unsetenv("CARD_SYSTEM_VERSION");
    // Comes after the variables are removed, so that the next read finds neither them nor an
    // earlier value.
    ResetScreenSettings();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(ScreenTest, DefaultIsA320By568ScreenAtScale2) {
  EXPECT_EQ(MainScreenBounds(), MakeRect(0, 0, 320, 568));
  EXPECT_EQ(MainScreenScale(), 2);
  // The status bar takes 20 points from the top: 568 - 20 = 548. Hiding it gives them back.
  EXPECT_EQ(ApplicationFrame(), MakeRect(0, 20, 320, 548));
  SetStatusBarHidden(true);
  EXPECT_EQ(ApplicationFrame(), MakeRect(0, 0, 320, 568));
}

TEST_F(ScreenTest, ScreenSettingFromTheEnvironmentOrATest) {
  struct Case {
    const char* text;
    bool ok;
    ScreenInfo info;
  };
  const Case kCases[] = {
      {"320x480@1", true, {{320, 480}, 1}}, {"320x480@2", true, {{320, 480}, 2}},
      {"375x667@2", true, {{375, 667}, 2}}, {"414x736@3", true, {{414, 736}, 3}},
      {"320x480", false, {}},               {"big", false, {}},
      {"320x480@9", false, {}},             {"", false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    ScreenInfo info;
    EXPECT_EQ(ParseScreenSetting(c.text, &info), c.ok);
    setenv("CARD_SCREEN", c.text, 1);
    // Without this the screen read for an earlier case could still be in use.
    ResetScreenSettings();
    // A refused text falls back to the default screen, not to the previous case's.
    EXPECT_EQ(MainScreen(), c.ok ? c.info : ScreenInfo{});
  }
  SetMainScreen({{320, 480}, 1});
  EXPECT_EQ(MainScreenBounds(), MakeRect(0, 0, 320, 480));
  // An empty size is not kept; the default screen returns.
  SetMainScreen({{0, 0}, 0});
  EXPECT_EQ(MainScreen(), ScreenInfo{});
}

TEST_F(ScreenTest, SystemVersion) {
  EXPECT_EQ(SystemVersion(), "7.0");
  struct Case {
    const char* version;
    bool sevenOrLater;
  };
  // No reset is needed between these, unlike for the screen. A text without a number counts as
  // earlier than 7.
  for (const Case& c : {Case{"7.0.3", true}, Case{"6.1", false}, Case{"8", true}, Case{"x", false}}) {
    setenv("CARD_SYSTEM_VERSION", c.version, 1);
    EXPECT_EQ(SystemMajorVersion() >= 7, c.sevenOrLater) << c.version;
  }
  // The call wins over the variable, which still holds "x".
  SetSystemVersion("6.1");
  EXPECT_EQ(SystemVersion(), "6.1");
}

TEST_F(ScreenTest, OrientationChangesAreAnnounced) {
  int posted = 0;
  ObserverToken token(NotificationCenter::defaultCenter().addObserver(
      kDeviceOrientationDidChangeNotification, [&](const Notification&) { ++posted; }));
  EXPECT_EQ(CurrentDeviceOrientation(), DeviceOrientation::kPortrait);
  SetDeviceOrientation(DeviceOrientation::kLandscapeRight);
  // Setting the same orientation again posts nothing, so the count stays at 1.
  SetDeviceOrientation(DeviceOrientation::kLandscapeRight);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(static_cast<int>(CurrentDeviceOrientation()), 4);
  // A value outside the enum is stored as kUnknown.
  SetDeviceOrientation(static_cast<DeviceOrientation>(42));
  EXPECT_EQ(CurrentDeviceOrientation(), DeviceOrientation::kUnknown);
  EXPECT_EQ(UserInterfaceIdiom(), Idiom::kPhone);
}

}  // namespace
}  // namespace platform::ui
