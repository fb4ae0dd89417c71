// The real window under a virtual X server: its pixels are the screen
// picture, a click on the fixture's button changes the screen, closing
// exits 0, and without a display it exits 2 with a message.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/image_codec.h"
#include "screen_window_fixture_binary.h"
#include "tests/window_e2e/window_e2e_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PixelBuffer;
using platform::PixelFormat;

using testsupport::Eventually;
using testsupport::HaveProgram;
using testsupport::Spawn;
using testsupport::WaitExit;

class ScreenWindowE2eTest : public testsupport::WindowE2eTest {
 protected:
  ScreenWindowE2eTest() : WindowE2eTest("screen_window_e2e") {}

  // A file that cannot be read gives an empty buffer, so the caller's size check fails with a
  // message instead of a null image being dereferenced.
  PixelBuffer Shot(const std::string& name) {
    platform::ImageRef image = platform::ReadImageFile(dir_ / name);
    return image ? image->pixelsAs(PixelFormat::kRGB8) : PixelBuffer{};
  }
};

TEST_F(ScreenWindowE2eTest, ShowsTheScreenPictureTakesAClickAndExitsWhenClosed) {
  // Without Xvfb the test is skipped, but with Xvfb present a missing xwd or xdotool is a failure.
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xwd") && HaveProgram("xdotool")) << "xwd and xdotool come with Xvfb in scripts/setup";
  ASSERT_TRUE(x_->Start());
  app_ = Spawn({SCREEN_WINDOW_FIXTURE_BINARY, dir_.string()}, {"DISPLAY=" + x_->display(), testsupport::kWindowLeakSuppressions},
               dir_ / "app.log");
  ASSERT_TRUE(Eventually([&] { return fs::exists(dir_ / "before.png"); }));
  const PixelBuffer before = Shot("before.png");
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(before.height, 1136);
  int x = -1, y = -1;
  // x and y receive the place on the screen where the picture was found; the click below is offset
  // by them, since xdotool is given screen coordinates.
  ASSERT_TRUE(x_->ScreenShows(before, &x, &y)) << "the window's pixels never equalled the picture";

  // The button's centre: (160, 240) points, 2 pixels a point.
  ASSERT_TRUE(x_->Xdotool("mousemove " + std::to_string(x + 320) + " " + std::to_string(y + 480) + " click 1"));
  // The file's appearance is the sign that the click arrived.
  ASSERT_TRUE(Eventually([&] { return fs::exists(dir_ / "after.png"); })) << "the click never reached the button";
  const PixelBuffer after = Shot("after.png");
  // Without this, a window still showing the old picture could pass the next check.
  ASSERT_NE(after.pixels, before.pixels);
  int ax = -1, ay = -1;
  ASSERT_TRUE(x_->ScreenShows(after, &ax, &ay));
  // The new picture must be found in the same place, so the window has neither moved nor been
  // reopened elsewhere.
  EXPECT_EQ(ax, x);
  EXPECT_EQ(ay, y);
  // Optional: when the variable names a file, the whole virtual screen is saved there as a PNG to
  // look at.
  if (const char* out = getenv("CARD_WINDOW_CAPTURE")) {
    PixelBuffer screen = x_->Capture();
    platform::ImageRef image = platform::Image::Make(std::move(screen), 1, platform::ImageOrientation::kUp);
    EXPECT_TRUE(platform::WriteFileBytes(out, platform::EncodePng(image.get())));
  }

  kill(app_, SIGTERM);  // the window system's close request
  EXPECT_EQ(WaitExit(app_), 0);
  // The process has been waited for, so its id must not be used again: the system may give it to
  // another process.
  app_ = -1;
}

TEST_F(ScreenWindowE2eTest, WithoutADisplayItExitsTwoWithAMessage) {
  // env -u removes the variables from the child's environment, so that a display or video driver
  // set for the test run itself cannot be picked up. No X server is needed, hence no skip.
  app_ = Spawn({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                SCREEN_WINDOW_FIXTURE_BINARY, dir_.string()},
               {}, dir_ / "app.log");
  // Waiting for the exit first also means the program has finished writing its log before it is
  // read.
  EXPECT_EQ(WaitExit(app_), 2);
  app_ = -1;
  std::vector<uint8_t> log;
  ASSERT_TRUE(platform::ReadFileBytes(dir_ / "app.log", &log));
  EXPECT_NE(std::string(log.begin(), log.end()).find("no display"), std::string::npos);
  // The program must give up before it writes its first picture.
  EXPECT_FALSE(fs::exists(dir_ / "before.png"));
}

}  // namespace
