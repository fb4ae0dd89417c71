// Full-screen mode of the kit's screens (the screen extension
// "navigationBar"): hiding and showing the status bar and the navigation bar
// around a full-screen view. Screens and bars belong to the main thread.
#pragma once

#include "platform/ui/view_controller.h"

namespace kit::navigationBar {

// Re-applies the navigation bar's current hidden state and lays the stack
// out again. Nothing when the screen is in no navigation stack.
void setNavigationBarVisible(platform::ui::ViewController& screen);

// The stack's full-screen layout flag and the status bar's hidden state
// take `fullScreen`; the navigation bar is shown when `visible`, else hidden;
// then setNavigationBarVisible runs on the next pass of the main loop.
void setNavigationBarVisibleWangFullScreen(platform::ui::ViewController& screen, bool visible, bool fullScreen);

// Status bar and navigation bar hidden, then setNavigationBarVisible on the
// next pass of the main loop.
void enetrFullScreenMode(platform::ui::ViewController& screen);

// Status bar shown, the key window's root screen's view back in the
// application frame, the navigation bar shown; none animated.
void exitFullScreenMode(platform::ui::ViewController& screen);

}  // namespace kit::navigationBar
