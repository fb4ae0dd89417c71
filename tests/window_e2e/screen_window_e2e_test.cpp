// The real window under a virtual X server: its pixels are the screen
// picture, a click on the fixture's button changes the screen, closing
// exits 0, and without a display it exits 2 with a message.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/image_codec.h"
#include "screen_window_fixture_binary.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/platform_window/xwd_image.h"

namespace {

namespace fs = std::filesystem;
using platform::PixelBuffer;
using platform::PixelFormat;

// For sanitizer builds: SDL 2.26 never shuts down the D-Bus library it
// starts, whose blocks the leak check would report at exit. The window's own
// code is leak-checked in platform_window_tests.
const std::string kLeakSuppressions = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

// Starts `argv` with `env` added to the environment; its output goes to `log`.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (FILE* f = fopen(log.c_str(), "w")) {
    dup2(fileno(f), 1);
    dup2(fileno(f), 2);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

int WaitExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Polls `done` every 50 ms for up to 30 s (a readiness wait, never a speed test).
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool HaveProgram(const char* name) {
  return system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

class ScreenWindowE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshTestDirectory("screen_window_e2e");
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (app_ > 0) {
      kill(app_, SIGKILL);
      WaitExit(app_);
    }
    if (server_ > 0) {
      kill(server_, SIGTERM);
      WaitExit(server_);
    }
    fs::remove_all(dir_);
  }

  // Starts Xvfb on a free display: false when it cannot.
  bool StartServer() {
    for (int n = 91; n < 140; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      display_ = ":" + std::to_string(n);
      server_ = Spawn({"Xvfb", display_, "-screen", "0", "800x1200x24", "-nolisten", "tcp"}, {}, dir_ / "xvfb.log");
      const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (Eventually([&] { return fs::exists(socket) || waitpid(server_, nullptr, WNOHANG) == server_; }) &&
          fs::exists(socket))
        return true;
      server_ = -1;
    }
    return false;
  }

  PixelBuffer Capture() {
    const fs::path file = dir_ / "screen.xwd";
    const std::string command = "xwd -root -silent -display " + display_ + " -out " + file.string();
    if (system(command.c_str()) != 0) return {};
    std::vector<uint8_t> bytes;
    std::string error;
    if (!platform::ReadFileBytes(file, &bytes)) return {};
    return testsupport::DecodeXwd(bytes, &error);
  }

  PixelBuffer Shot(const std::string& name) {
    platform::ImageRef image = platform::ReadImageFile(dir_ / name);
    return image ? image->pixelsAs(PixelFormat::kRGB8) : PixelBuffer{};
  }

  // Waits until the screen shows `picture` somewhere, pixel for pixel.
  bool ScreenShows(const PixelBuffer& picture, int* x, int* y) {
    return Eventually([&] { return testsupport::FindPixels(Capture(), picture, x, y); });
  }

  fs::path dir_;
  std::string display_;
  pid_t server_ = -1, app_ = -1;
};

TEST_F(ScreenWindowE2eTest, ShowsTheScreenPictureTakesAClickAndExitsWhenClosed) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xwd") && HaveProgram("xdotool")) << "xwd and xdotool come with Xvfb in scripts/setup";
  ASSERT_TRUE(StartServer());
  app_ = Spawn({SCREEN_WINDOW_FIXTURE_BINARY, dir_.string()}, {"DISPLAY=" + display_, kLeakSuppressions},
               dir_ / "app.log");
  ASSERT_TRUE(Eventually([&] { return fs::exists(dir_ / "before.png"); }));
  const PixelBuffer before = Shot("before.png");
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(before.height, 1136);
  int x = -1, y = -1;
  ASSERT_TRUE(ScreenShows(before, &x, &y)) << "the window's pixels never equalled the picture";

  // The button's centre: (160, 240) points, 2 pixels a point.
  const std::string click = "xdotool mousemove " + std::to_string(x + 320) + " " + std::to_string(y + 480) +
                            " click 1";
  ASSERT_EQ(system(("DISPLAY=" + display_ + " " + click).c_str()), 0);
  ASSERT_TRUE(Eventually([&] { return fs::exists(dir_ / "after.png"); })) << "the click never reached the button";
  const PixelBuffer after = Shot("after.png");
  ASSERT_NE(after.pixels, before.pixels);
  int ax = -1, ay = -1;
  ASSERT_TRUE(ScreenShows(after, &ax, &ay));
  EXPECT_EQ(ax, x);
  EXPECT_EQ(ay, y);
  if (const char* out = getenv("CARD_WINDOW_CAPTURE")) {
    PixelBuffer screen = Capture();
    platform::ImageRef image = platform::Image::Make(std::move(screen), 1, platform::ImageOrientation::kUp);
    EXPECT_TRUE(platform::WriteFileBytes(out, platform::EncodePng(image.get())));
  }

  kill(app_, SIGTERM);  // the window system's close request
  EXPECT_EQ(WaitExit(app_), 0);
  app_ = -1;
}

TEST_F(ScreenWindowE2eTest, WithoutADisplayItExitsTwoWithAMessage) {
  app_ = Spawn({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                SCREEN_WINDOW_FIXTURE_BINARY, dir_.string()},
               {}, dir_ / "app.log");
  EXPECT_EQ(WaitExit(app_), 2);
  app_ = -1;
  std::vector<uint8_t> log;
  ASSERT_TRUE(platform::ReadFileBytes(dir_ / "app.log", &log));
  EXPECT_NE(std::string(log.begin(), log.end()).find("no display"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "before.png"));
}

}  // namespace
