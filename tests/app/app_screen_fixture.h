// A fixture for the application's screens: a temporary home whose defaults
// point the card service at the fake one, the main loop on a virtual clock,
// a shown 320 x 568 window, and the transition, alert, keyboard and
// application state emptied before and after. Screens go on a navigation
// stack as the window's root (Show).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/card_service_settings.h"
#include "app/data/http_request_service.h"
#include "app/data/http_transport.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/touch_input.h"
#include "platform/ui/window.h"
#include "tests/support/fake_card_service.h"

namespace apptest {

namespace ui = platform::ui;

class AppScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "app-screen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
    platform::SetHomeDirectory(home);
    platform::UserDefaults::standard().setString(fake.baseUrl(), app::kCardServiceBaseURLKey);
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(false);
    platform::MainLoop::main().useVirtualClock(true);
    ui::ClearAnimationLog();
    ui::ResetScreenSettings();
    Clear();
    window = std::make_shared<ui::Window>(platform::MakeRect(0, 0, 320, 568));
    window->makeKeyAndVisible();
  }

  void TearDown() override {
    platform::MainLoop::main().runUntil([] { return app::HttpTransport::shared().activeCount() == 0; }, 10);
    platform::MainLoop::main().runUntilIdle();
    window->setRootViewController(nullptr);
    Clear();
    nav.reset();
    window.reset();
    platform::MainLoop::main().reset();
    platform::SetHomeDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }

  // Puts `screen` on a navigation stack that is the window's root.
  void Show(const ui::ViewControllerRef& screen) {
    nav = std::make_shared<ui::NavigationController>(screen);
    window->setRootViewController(nav);
    Settle();
  }

  // Lets transitions and fades end, then lays the screens out as a drawn
  // frame would.
  static void Settle(double seconds = 1) {
    platform::MainLoop::main().advance(seconds);
    ui::LayoutVisibleScreens();
  }

  // Runs the loop (moving the virtual clock when idle) until done() or 10 s
  // of real time.
  static bool RunUntil(const std::function<bool()>& done) {
    return platform::MainLoop::main().runUntilAdvancing(done, 10);
  }

  // Waits until the fake service has `count` requests and their replies have
  // been handled, then lets the screens settle.
  bool AwaitRequests(size_t count) {
    if (!fake.waitForRequests(count, 10)) return false;
    bool done = RunUntil([] { return app::HttpTransport::shared().activeCount() == 0; });
    platform::MainLoop::main().runUntilIdle();
    Settle();
    return done;
  }

  // The form of request `index` with its method (the path's last part) as
  // "method"; {} past the requests.
  std::map<std::string, std::string> Request(size_t index) const {
    std::vector<testsupport::RecordedRequest> all = fake.requests();
    if (index >= all.size()) return {};
    std::map<std::string, std::string> form = all[index].form;
    form["method"] = all[index].path.substr(all[index].path.rfind('/') + 1);
    return form;
  }

  // The alert showing now (nullptr when none).
  static std::shared_ptr<ui::AlertView> ShownAlert() {
    return std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup());
  }
  // The shown alert's button titles.
  static std::vector<std::string> AlertButtons(const ui::AlertView& alert) {
    std::vector<std::string> titles;
    for (int i = 0; i < alert.numberOfButtons(); ++i) titles.push_back(alert.buttonTitleAtIndex(i));
    return titles;
  }
  // Taps the shown alert's button titled `title`; false when none.
  static bool TapAlertButton(const std::string& title) {
    std::shared_ptr<ui::AlertView> alert = ShownAlert();
    if (alert == nullptr) return false;
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
      if (alert->buttonTitleAtIndex(i) == title) {
        alert->tapButton(i);
        Settle();
        return true;
      }
    }
    return false;
  }
  // Taps the visible view showing `title`, then settles.
  static bool Tap(const std::string& title, size_t index = 0) {
    bool tapped = ui::TapTitle(title, index);
    Settle();
    return tapped;
  }

  // Taps the centre of `view` (in its window), then settles.
  static bool TapView(const ui::View& view) {
    const platform::Rect b = view.bounds();
    bool tapped = ui::TapAt(view.convertPointTo({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nullptr));
    Settle();
    return tapped;
  }
  // Taps `field` and types `text` into it.
  static bool TypeInto(const ui::View& field, const std::string& text) {
    return TapView(field) && ui::TypeText(text);
  }

  static void Clear() {
    ui::PopupView::resetAll();
    ui::ResetScreenTransitions();
    ui::Application::shared().reset();
    ui::ResetKeyboard();
  }

  testsupport::FakeCardService fake;
  std::filesystem::path home;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationController> nav;
};

}  // namespace apptest
