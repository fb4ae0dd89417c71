// The device the system believes it runs on: the system version text, the
// interface idiom and the main screen's size and scale.
//
// Defaults: system version "7.0", phone, 320 x 568 points at scale 2. The
// environment can choose others (CARD_SYSTEM_VERSION="6.1",
// CARD_SCREEN="320x480@1"); tests set them with the setters below, which win
// over the environment until reset.
#pragma once

#include <string>

#include "platform/foundation/geometry.h"

namespace platform {

enum class UserInterfaceIdiom { kPhone = 0, kPad = 1 };

// The system version text ("7.0.3").
std::string SystemVersion();
// Chooses the version text; empty returns to the environment's or the default.
void SetSystemVersion(const std::string& version);

// The version text read as a floating-point number, as a number scanner reads
// its leading part: "7.0.3" is 7.0, "6.1" is 6.1, text without a number 0.
double SystemVersionNumber();
// The whole number before the first '.': "7.0.3" is 7; 0 without one.
int SystemMajorVersion();

UserInterfaceIdiom InterfaceIdiom();
void SetInterfaceIdiom(UserInterfaceIdiom idiom);

// The main screen's bounds size in points and its scale (pixels a point).
Size MainScreenSize();
double MainScreenScale();
// Chooses the main screen; a non-positive size or scale returns to the
// environment's or the default.
void SetMainScreen(const Size& size, double scale);

// Returns every choice to the environment's or the default.
void ResetDeviceSettings();

}  // namespace platform
