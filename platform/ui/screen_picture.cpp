/*
 * Keeps an optional band window along the top of the screen and brings it up to date before the
 * screen is pictured or dumped. ScreenPicture and ScreenDump both go through PrepareScreenPicture,
 * so the layout and the band are current when the windows are read. One process-wide pointer holds
 * the band and is null while none is installed.
 */
#include "platform/ui/screen_picture.h"

#include <memory>

#include "platform/foundation/image_codec.h"
#include "platform/ui/application.h"
#include "platform/ui/bar_item_view.h"
#include "platform/ui/render.h"
#include "platform/ui/screen.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/view_dump.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

class StatusBandWindow : public Window {
 public:
  StatusBandWindow() : Window(MakeRect(0, 0, MainScreenBounds().size.width, 20)) {
    setWindowLevel(kWindowLevelStatusBar);
    setUserInteractionEnabled(false);
    time_ = MakeTextLabel(kStatusBandTime, Font::BoldSystemFont(12), BlackColor());
    time_->setFrame(bounds());
    addSubview(time_);
  }
  std::string className() const override { return "StatusBarWindow"; }
  void update() {
    // Width, style and visibility are read afresh here, so a change made after installation shows
    // from the next update.
    setFrame(MakeRect(0, 0, MainScreenBounds().size.width, 20));
    time_->setFrame(bounds());
    bool light = Application::shared().statusBarStyle() == StatusBarStyle::kLightContent;
    time_->setTextColor(light ? WhiteColor() : BlackColor());
    setHidden(IsStatusBarHidden());
  }

 private:
  std::shared_ptr<Label> time_;
};

// Never destroyed: a window must not outlive the window list at exit.
std::shared_ptr<StatusBandWindow>& Band() {
  static auto* band = new std::shared_ptr<StatusBandWindow>();
  return *band;
}

}  // namespace

void SetStatusBandInstalled(bool installed) {
  auto& band = Band();
  if (installed && !band) {
    band = std::make_shared<StatusBandWindow>();
    band->update();
  } else if (!installed && band) {
    // reset gives up only this reference; hiding first keeps the band off the screen even if
    // something else still holds the window.
    band->setHidden(true);
    band.reset();
  }
}

bool IsStatusBandInstalled() { return Band() != nullptr; }

void PrepareScreenPicture() {
  LayoutVisibleScreens();
  if (Band()) Band()->update();
}

ImageRef ScreenPicture(double scale) {
  PrepareScreenPicture();
  return SnapshotScreen(scale);
}

std::vector<uint8_t> ScreenPicturePng(double scale) {
  ImageRef image = ScreenPicture(scale);
  return image ? EncodePng(image.get()) : std::vector<uint8_t>{};
}

std::string ScreenDump() {
  PrepareScreenPicture();
  return DumpScreen();
}

}  // namespace platform::ui
