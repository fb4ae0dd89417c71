/*
 * Converts window pixels to points and keeps two pieces of state: the finger now held (0 for none)
 * and the last pointer position, which tells the wheel where to scroll.
 */
#include "platform/ui/sdl_window/window_input.h"

#include "platform/ui/touch_input.h"

namespace platform::ui {

WindowInput::WindowInput(double pixelsPerPoint, KeyboardHandlers keyboard)
    : pixelsPerPoint_(pixelsPerPoint > 0 ? pixelsPerPoint : 1), keyboard_(std::move(keyboard)) {}

void WindowInput::mouseDown(double x, double y) {
  pointer_ = pointForPixel(x, y);
  if (finger_ != 0) PressUp(finger_, pointer_);  // a lost release: end the old finger first
  finger_ = PressDown(pointer_);
}

void WindowInput::mouseMove(double x, double y) {
  pointer_ = pointForPixel(x, y);
  if (finger_ != 0) PressMove(finger_, pointer_);
}

void WindowInput::mouseUp(double x, double y) {
  pointer_ = pointForPixel(x, y);
  if (finger_ == 0) return;
  const int finger = finger_;
  // Cleared before the release is sent, so input arriving while PressUp runs finds no finger held
  // and cannot release it twice.
  finger_ = 0;
  PressUp(finger, pointer_);
}

void WindowInput::wheel(double notchesX, double notchesY) {
  if (notchesX == 0 && notchesY == 0) return;
  // SDL counts y positive away from the user, so one such notch scrolls by -40 points.
  ScrollAt(pointer_, notchesX * kWheelStepPoints, -notchesY * kWheelStepPoints);
}

void WindowInput::text(const std::string& utf8) {
  if (!utf8.empty() && keyboard_.text) keyboard_.text(utf8);
}

void WindowInput::returnKey() {
  if (keyboard_.returnKey) keyboard_.returnKey();
}

void WindowInput::backspace() {
  if (keyboard_.backspace) keyboard_.backspace();
}

}  // namespace platform::ui
