// A fixture screen in the real window, for the window's end-to-end test:
//
//   screen_window_fixture SHOTS_DIR
//
// Shows a white screen with the label "Fixture" and a blue button "Press";
// pressing it turns the screen orange and the label "Pressed". Once the
// window shows a picture, that picture goes to SHOTS_DIR/before.png; after a
// press, the new one to SHOTS_DIR/after.png (each written to a temporary
// name and renamed, so a reader never sees half a file). Exits 0 when the
// window is closed, 2 with a message when there is no display.
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/render.h"
#include "platform/ui/screen.h"
#include "platform/ui/sdl_window/screen_window.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;
using namespace platform::ui;

void WriteShot(const fs::path& path) {
  ImageRef picture = SnapshotScreen();
  const fs::path partial = path.string() + ".part";
  if (!picture || !WriteFileBytes(partial, EncodePng(picture.get()))) return;
  fs::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: screen_window_fixture SHOTS_DIR\n";
    return 2;
  }
  const fs::path shots = argv[1];
  auto window = std::make_shared<Window>(MainScreenBounds());
  auto screen = std::make_shared<ViewController>();
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  ViewRef view = screen->view();
  view->setBackgroundColor(WhiteColor());
  auto label = std::make_shared<Label>(MakeRect(20, 80, 280, 40));
  label->setText("Fixture");
  view->addSubview(label);
  auto button = std::make_shared<Button>(MakeRect(60, 200, 200, 80));
  button->setBackgroundColor(MakeColor(0.1, 0.3, 0.9));
  button->setTitle("Press", kControlStateNormal);
  button->addAction(
      [&](Control&) {
        view->setBackgroundColor(MakeColor(1, 0.6, 0.1));
        label->setText("Pressed");
        MainLoop::main().post([&] { WriteShot(shots / "after.png"); });
      },
      kControlEventTouchUpInside);
  view->addSubview(button);
  MainLoop::main().runUntilIdle();

  std::string error;
  auto shown = ScreenWindow::Open({}, &error);
  if (!shown) {
    std::cerr << "screen_window_fixture: " << error << "\n";
    return 2;
  }
  WriteShot(shots / "before.png");
  shown->runUntilClosed();
  return 0;
}
