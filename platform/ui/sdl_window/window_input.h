// What the window's mouse and keyboard mean on the screens, apart from SDL:
// window pixels become screen points, a held button is a finger (press, drag,
// release), the wheel scrolls what is under the pointer, and typed text,
// Return and Backspace go to the keyboard handlers. Everything reaches the
// screens through the one input API (touch_input.h) and the handlers.
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/geometry.h"

namespace platform::ui {

// Where typing goes; an unset handler ignores its key.
struct KeyboardHandlers {
  std::function<void(const std::string& utf8)> text;
  std::function<void()> returnKey;
  std::function<void()> backspace;
};

// Points the content moves for one notch of the wheel.
inline constexpr double kWheelStepPoints = 40;

class WindowInput {
 public:
  // `pixelsPerPoint`: the window's pixels per screen point (REQUIRES: > 0).
  explicit WindowInput(double pixelsPerPoint, KeyboardHandlers keyboard = {});

  void mouseDown(double x, double y);
  // Moves the held finger; a move with no button held only remembers where
  // the pointer is (for the wheel).
  void mouseMove(double x, double y);
  void mouseUp(double x, double y);
  // Notches as SDL counts them: positive y away from the user (toward the
  // content's start), positive x to the right.
  void wheel(double notchesX, double notchesY);
  void text(const std::string& utf8);
  void returnKey();
  void backspace();

  Point pointForPixel(double x, double y) const { return {x / pixelsPerPoint_, y / pixelsPerPoint_}; }
  bool isPressed() const { return finger_ != 0; }

 private:
  double pixelsPerPoint_;
  KeyboardHandlers keyboard_;
  int finger_ = 0;
  Point pointer_;
};

}  // namespace platform::ui
