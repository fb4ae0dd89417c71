// The screen and the device: size and scale, status bar, system version,
// idiom and orientation.
//
// The screen is 320 x 568 points at scale 2 unless CARD_SCREEN says
// "320x480@1", "320x480@2", "375x667@2" or "414x736@3" (read at first use),
// or a test sets another with SetMainScreen. The system version comes from
// CARD_SYSTEM_VERSION (default "7.0").
#pragma once

#include <string>

#include "platform/foundation/geometry.h"

namespace platform::ui {

struct ScreenInfo {
  Size size{320, 568};  // points
  double scale = 2;
  bool operator==(const ScreenInfo&) const = default;
};

// The main screen's size and scale.
ScreenInfo MainScreen();
Rect MainScreenBounds();
double MainScreenScale();
// Sets the screen (tests); a non-positive size or scale restores the default.
void SetMainScreen(const ScreenInfo& screen);
// Parses "WxH@S" as CARD_SCREEN gives it; false for other texts.
bool ParseScreenSetting(const std::string& text, ScreenInfo* out);
// Forgets settings made by tests and reads the environment again.
void ResetScreenSettings();

// The status bar (20 points high, shown by default).
bool IsStatusBarHidden();
void SetStatusBarHidden(bool hidden);
// The screen's bounds less the status bar when it shows.
Rect ApplicationFrame();

// "7.0" unless CARD_SYSTEM_VERSION or a test says otherwise.
std::string SystemVersion();
void SetSystemVersion(const std::string& version);  // empty: back to the setting
// The version's leading number (7 for "7.0.3"; 0 when not a number).
double SystemMajorVersion();

enum class Idiom { kPhone, kPad };
Idiom UserInterfaceIdiom();
void SetUserInterfaceIdiom(Idiom idiom);

// Device orientations: 0 unknown, 1 portrait, 2 upside down, 3 landscape
// left, 4 landscape right, 5 face up, 6 face down.
enum class DeviceOrientation {
  kUnknown = 0, kPortrait = 1, kPortraitUpsideDown = 2, kLandscapeLeft = 3,
  kLandscapeRight = 4, kFaceUp = 5, kFaceDown = 6,
};
inline constexpr const char* kDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
DeviceOrientation CurrentDeviceOrientation();
// Sets the orientation and, when it changed, posts the change notification.
void SetDeviceOrientation(DeviceOrientation orientation);

}  // namespace platform::ui
