// What the application's picture programs share: the virtual clock and the
// status band, a fresh temporary home per picture (or per program), the fake
// card service as the application's server, settling before a picture, and
// writing it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/image.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/script.h"
#include "platform/ui/window.h"
#include "tests/support/fake_card_service.h"

namespace apppictures {

// The output folder of `program OUTDIR`, made when missing; nullopt (after
// printing the usage) for any other arguments.
inline std::optional<std::filesystem::path> OutputFolder(int argc, char** argv, const char* program) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", program);
    return std::nullopt;
  }
  std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  return out;
}

// Once per program, before any picture: the virtual clock, the status band,
// and settling that also waits for the card service's replies.
inline void StartPictures() {
  platform::MainLoop::main().useVirtualClock(true);
  platform::ui::AddSettleCheck([] { return app::HttpTransport::shared().activeCount() > 0; });
  platform::ui::SetStatusBandInstalled(true);
}

// Runs what is due and lets requests end and the screens settle, then moves
// the clock one second on and settles again.
inline void Settle() {
  platform::ui::SettleScreens(20);
  platform::MainLoop::main().advance(1);
  platform::ui::SettleScreens(20);
}

// Waits until `server` has had `count` requests and every reply is handled,
// then settles. False when the requests did not come.
inline bool AwaitReplies(const testsupport::FakeCardService& server, size_t count) {
  const bool arrived = server.waitForRequests(count, 20);
  const bool idle = platform::MainLoop::main().runUntilAdvancing(
      [] { return app::HttpTransport::shared().activeCount() == 0; }, 20);
  Settle();
  return arrived && idle;
}

// A fresh temporary home, undone when it goes: made the application's home
// with the main loop, screen transitions and popups reset; on leaving, the
// popups and the loop are reset again and the folder removed.
class PictureHome {
 public:
  // `program` names the folder (PROGRAM-XXXXXX under the temporary folder).
  explicit PictureHome(const std::string& program) {
    std::string pattern = (std::filesystem::temp_directory_path() / (program + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    platform::SetHomeDirectory(path_);
    platform::MainLoop::main().reset();
    platform::ui::ResetScreenTransitions();
    platform::ui::PopupView::resetAll();
  }
  ~PictureHome() {
    if (path_.empty()) return;
    platform::ui::PopupView::resetAll();
    platform::MainLoop::main().reset();
    platform::SetHomeDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PictureHome(const PictureHome&) = delete;
  PictureHome& operator=(const PictureHome&) = delete;

  // False when no folder could be made (nothing else was changed then).
  bool ready() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

  // Makes `server` the application's card service, its past requests forgotten.
  void useCardService(testsupport::FakeCardService& server) {
    server.clear();
    platform::UserDefaults::standard().setString(server.baseUrl(), app::kCardServiceBaseURLKey);
  }

 private:
  std::filesystem::path path_;
};

// A key window on the main screen whose root is a navigation stack over
// `root`; the stack is taken down when it goes, so screens die before the home.
struct PictureWindow {
  explicit PictureWindow(const platform::ui::ViewControllerRef& root)
      : window(std::make_shared<platform::ui::Window>(platform::ui::MainScreenBounds())),
        nav(std::make_shared<platform::ui::NavigationController>(root)) {
    window->makeKeyAndVisible();
    window->setRootViewController(nav);
  }
  ~PictureWindow() { window->setRootViewController(nullptr); }
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::NavigationController> nav;
};

// Writes the screen's picture to OUT/NAME.png; false when nothing was written.
inline bool WritePicture(const std::filesystem::path& out, const std::string& name) {
  const std::vector<uint8_t> png = platform::ui::ScreenPicturePng();
  return !png.empty() && platform::WriteFileBytes(out / (name + ".png"), png);
}

// A card-like picture, 400 x 240: a light face, a band of colour (r, g, b)
// along the top and dark text bars.
inline platform::ImageRef CardLikePicture(uint8_t r, uint8_t g, uint8_t b) {
  const int w = 400, h = 240;
  auto pixels = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGBA8);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels.row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t c[3] = {246, 244, 238};
      if (y < 50) c[0] = r, c[1] = g, c[2] = b;
      const bool bar = (y >= 80 && y < 104 && x >= 30 && x < 190) || (y >= 130 && y < 142 && x >= 30 && x < 300) ||
                       (y >= 160 && y < 172 && x >= 30 && x < 260) || (y >= 190 && y < 202 && x >= 30 && x < 320);
      if (bar) c[0] = c[1] = c[2] = 60;
      row[4 * x] = c[0], row[4 * x + 1] = c[1], row[4 * x + 2] = c[2], row[4 * x + 3] = 255;
    }
  }
  return platform::Image::Make(std::move(pixels));
}

// Says what went wrong on standard error, as PROGRAM: WHAT; returns 1.
inline int Fail(const char* program, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", program, what.c_str());
  return 1;
}

}  // namespace apppictures
