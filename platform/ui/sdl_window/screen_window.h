// The screens in a real window (SDL2): a window at the screen's pixel size
// that shows the screen picture and turns the mouse and keyboard into input
// (window_input.h). It drives itself from a repeating timer on the main loop,
// so it stays live while anything runs the loop: a script's steps, a modal
// wait, or runUntilClosed.
//
// Main thread only. One window per process.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/image.h"
#include "platform/ui/sdl_window/window_input.h"

namespace platform::ui {

class ScreenWindow {
 public:
  struct Options {
    std::string title = "cardapp";
    // The picture to show; nullptr: SnapshotScreen().
    std::function<ImageRef()> picture;
    KeyboardHandlers keyboard;
    // Seconds between frames (events and picture).
    double frameSeconds = 1.0 / 30;
  };

  // Opens the window at MainScreenBounds() x MainScreenScale() pixels and
  // shows the first frame. nullptr with a reason in *error when there is no
  // display or SDL fails.
  static std::unique_ptr<ScreenWindow> Open(Options options, std::string* error);
  ~ScreenWindow();
  ScreenWindow(const ScreenWindow&) = delete;
  ScreenWindow& operator=(const ScreenWindow&) = delete;

  // True once the window was closed (its close button or the window manager).
  bool closed() const { return closed_; }
  // Runs the main loop until the window is closed.
  void runUntilClosed();
  // Handles waiting events and shows the picture when it changed.
  void frame();

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

 private:
  struct Sdl;
  ScreenWindow(Options options, std::unique_ptr<Sdl> sdl, int width, int height);
  void handleEvents();
  void present();

  Options options_;
  std::unique_ptr<Sdl> sdl_;
  int width_, height_;
  WindowInput input_;
  uint64_t timer_ = 0;
  bool closed_ = false;
  bool inFrame_ = false;
  PixelBytes shown_;
};

}  // namespace platform::ui
