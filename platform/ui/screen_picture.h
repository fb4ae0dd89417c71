// The screen picture and dump as a person would see the screen: the screens
// laid out first, then every visible window composed by level (render.h's
// SnapshotScreen, view_dump.h's DumpScreen), with the status band on top
// when it is installed.
//
// The status band is a window of the status bar's level, 20 points high,
// showing "12:00" (dark text, or light for the light-content style) while
// the status bar shows. It takes no touches. cardapp installs it; tests that
// want it install it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/image.h"

namespace platform::ui {

inline constexpr const char* kStatusBandTime = "12:00";

// Installs or removes the status band window.
void SetStatusBandInstalled(bool installed);
bool IsStatusBandInstalled();

// Lays the screens out and brings the status band in line with the status
// bar (shown, style).
void PrepareScreenPicture();
// The screen's picture at `scale` pixels a point (<= 0: the screen's scale).
ImageRef ScreenPicture(double scale = 0);
// The same as PNG bytes; empty on failure.
std::vector<uint8_t> ScreenPicturePng(double scale = 0);
// The visible windows' view trees, back to front.
std::string ScreenDump();

}  // namespace platform::ui
