// The one way in for input: tests, scripts and the window all tap, press,
// drag and pinch through these calls. Points are in screen points. Each call
// delivers its touches to the frontmost visible window that contains the
// point and moves the main loop's clock as a finger would take (a tap 0.05 s,
// a long press its duration, a drag its duration), running what falls due.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/geometry.h"

namespace platform::ui {

class View;

// Taps at `point`. False when no window takes the point.
bool TapAt(const Point& point);
// Two taps 0.1 s apart.
bool DoubleTapAt(const Point& point);
// Touches down, holds `seconds`, lifts.
bool LongPressAt(const Point& point, double seconds = 1.0);
// One touch from `from` to `to` over `seconds`, in 10 steps.
bool DragFrom(const Point& from, const Point& to, double seconds = 0.3);
// Two touches about `center`, their distance going from `startDistance` to
// startDistance x scale over `seconds`.
bool PinchAt(const Point& center, double scale, double seconds = 0.3, double startDistance = 100);

// A finger held by the caller, such as a window's mouse button: each call
// delivers its touch at once and runs the ready work; the clock is left to
// the caller. PressDown answers the finger's id (0 when no window takes the
// point); its moves and lift go to the window it went down in.
int PressDown(const Point& point);
void PressMove(int finger, const Point& point);
void PressUp(int finger, const Point& point);

// Scrolls the innermost scroll view under `point` whose scrolling is on by
// `dx`, `dy` points of content (positive: toward the content's end), within
// its offset limits. False when there is none or it is already at its limit.
bool ScrollAt(const Point& point, double dx, double dy);

// The visible views whose displayed text, title, placeholder or image name
// (whole, or its last path component) equals `title` and that a hit test at
// their centre reaches, top to bottom then left to right.
std::vector<std::shared_ptr<View>> FindViewsByTitle(const std::string& title);
// Taps the centre of the `index`-th view FindViewsByTitle finds (from 0).
// False when there is none.
bool TapTitle(const std::string& title, size_t index = 0);

}  // namespace platform::ui
