// `cardapp --window` under a virtual X server: the window shows what the
// script's `shot` wrote, a click and typing reach the screens, closing exits
// 0, and without a display it exits 2 with a message.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cardapp_binary.h"
#include "platform/foundation/image_codec.h"
#include "tests/platform_window/xwd_image.h"
#include "tests/window_e2e/window_e2e_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PixelBuffer;
using platform::PixelFormat;
using testsupport::Eventually;
using testsupport::WaitExit;

class CardappWindowE2eTest : public testsupport::WindowE2eTest {
 protected:
  CardappWindowE2eTest() : WindowE2eTest("cardapp_window_e2e") {}
  void SetUp() override {
    WindowE2eTest::SetUp();
    fs::create_directories(dir_ / "home");
    std::ofstream(dir_ / "start.txt") << "shot before\n";
  }
  pid_t StartCardapp(const std::vector<std::string>& env) {
    return testsupport::Spawn({CARDAPP_BINARY, "--window", "--home", (dir_ / "home").string(), "--script",
                               (dir_ / "start.txt").string(), "--shots", dir_.string()},
                              env, dir_ / "app.log");
  }
  std::string Log() {
    std::ifstream in(dir_ / "app.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The window's part of the screen, once it shows something other than `shown`.
  bool Changes(const PixelBuffer& shown, int x, int y) {
    return Eventually([&] {
      int fx = -1, fy = -1;
      return !testsupport::FindPixels(x_->Capture(), shown, &fx, &fy) || fx != x || fy != y;
    });
  }
};

TEST_F(CardappWindowE2eTest, ShowsTheShotOfTheSameMomentAndTakesClicksAndTyping) {
  if (!testsupport::HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(testsupport::HaveProgram("xwd") && testsupport::HaveProgram("xdotool"));
  ASSERT_TRUE(x_->Start());
  app_ = StartCardapp({"DISPLAY=" + x_->display(), testsupport::kWindowLeakSuppressions});
  // The shot's file appears before its last byte is written: wait until it reads whole.
  platform::ImageRef shot;
  ASSERT_TRUE(Eventually([&] {
    if (fs::exists(dir_ / "before.png")) shot = platform::ReadImageFile(dir_ / "before.png");
    return shot != nullptr;
  })) << Log();
  const PixelBuffer before = shot->pixelsAs(PixelFormat::kRGB8);
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(before.height, 1136);
  int x = -1, y = -1;
  ASSERT_TRUE(x_->ScreenShows(before, &x, &y)) << "the window's pixels never equalled the shot\n" << Log();

  // The search field at (130, 86) points, 2 pixels a point: the keyboard comes up.
  ASSERT_TRUE(x_->Xdotool("mousemove " + std::to_string(x + 260) + " " + std::to_string(y + 172) + " click 1"));
  ASSERT_TRUE(Changes(before, x, y)) << "the click never reached the screens";
  PixelBuffer focused = x_->Capture();
  ASSERT_TRUE(Eventually([&] {  // settled: two captures alike
    PixelBuffer again = x_->Capture();
    bool same = again.pixels == focused.pixels;
    focused = std::move(again);
    return same;
  }));
  ASSERT_TRUE(x_->Xdotool("type wang"));
  ASSERT_TRUE(Eventually([&] { return x_->Capture().pixels != focused.pixels; })) << "typing never reached the field";

  kill(app_, SIGTERM);  // the window system's close request
  EXPECT_EQ(WaitExit(app_), 0) << Log();
  app_ = -1;
}

TEST_F(CardappWindowE2eTest, WithoutADisplayItExitsTwoWithAMessage) {
  app_ = testsupport::Spawn({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", CARDAPP_BINARY,
                             "--window", "--home", (dir_ / "home").string(), "--script", (dir_ / "start.txt").string(),
                             "--shots", dir_.string()},
                            {}, dir_ / "app.log");
  EXPECT_EQ(WaitExit(app_), 2);
  app_ = -1;
  EXPECT_NE(Log().find("no display"), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(dir_ / "before.png"));
}

}  // namespace
