// A virtual X server for the window's end-to-end tests: starting programs
// on it, capturing its screen with `xwd`, and waiting for what it shows.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/image.h"

namespace testsupport {

// For sanitizer builds: SDL 2.26 never shuts down the D-Bus library it
// starts, whose blocks the leak check would report at exit. The window's own
// code is leak-checked in platform_window_tests.
inline constexpr const char* kWindowLeakSuppressions = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

// Starts `argv` with `env` added to the environment; its output goes to `log`.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::filesystem::path& log);
// Waits for the process: its exit status, 128 + the signal that ended it, -1 when not a child.
int WaitExit(pid_t pid);
// Polls `done` every 50 ms for up to 30 s (a readiness wait, never a speed test).
bool Eventually(const std::function<bool()>& done);
bool HaveProgram(const char* name);

class XvfbSession {
 public:
  // `dir` holds the server's log and the captures.
  explicit XvfbSession(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~XvfbSession();  // stops the server
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  // Starts Xvfb (800 x 1200, 24 bits) on a free display: false when it cannot.
  bool Start();
  const std::string& display() const { return display_; }
  // The whole screen as RGB8 (empty when `xwd` fails).
  platform::PixelBuffer Capture() const;
  // Waits until the screen shows `picture` (RGB8) somewhere, pixel for pixel.
  bool ScreenShows(const platform::PixelBuffer& picture, int* x, int* y) const;
  // Runs `xdotool ARGS` on the display; true when it exits 0.
  bool Xdotool(const std::string& args) const;

 private:
  std::filesystem::path dir_;
  std::string display_;
  pid_t server_ = -1;
};

}  // namespace testsupport
