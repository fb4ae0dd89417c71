// A fixture for the launched application: a fresh home, the main loop on a
// virtual clock, a fake server on loopback that answers the release
// manifest, and the screen, popup, keyboard and application state emptied
// before and after. Launch() starts the application as cardapp does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "app/shell/app_delegate.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_named.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/script.h"
#include "platform/ui/side_menu.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/support/fake_card_service.h"

namespace apptest {

// A release manifest of the published layout with `version` as the bundle version.
inline std::string ManifestWithVersion(const std::string& version) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>items</key>
  <array>
    <dict>
      <key>assets</key>
      <array><dict><key>kind</key><string>software-package</string></dict></array>
      <key>metadata</key>
      <dict>
        <key>bundle-identifier</key><string>com.cardcapture.app</string>
        <key>bundle-version</key><string>)" +
         version + R"(</string>
        <key>kind</key><string>software</string>
        <key>title</key><string>Velmora</string>
      </dict>
    </dict>
  </array>
</dict>
</plist>
)";
}

class AppLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = testsupport::FreshTestDirectory("app_screens");
    platform::SetHomeDirectory(home);
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(false);
    platform::MainLoop::main().useVirtualClock(true);
    platform::ui::ClearAnimationLog();
    platform::ui::ResetScreenSettings();
    Clear();
    platform::ClearDebugLog();
    static bool registered = false;
    if (!registered) {
      platform::ui::AddSettleCheck([] { return app::HttpTransport::shared().activeCount() > 0; });
      registered = true;
    }
    manifestURL = fake.origin() + "/release/manifest.plist";
    platform::UserDefaults::standard().setString(manifestURL, app::kUpdateManifestURLKey);
    fake.setDefaultReply(testsupport::ScriptedReply::WithType(200, "text/xml", ManifestWithVersion("1.0.0")));
  }
  void TearDown() override {
    Settle();
    if (delegate && delegate->window) delegate->window->setRootViewController(nullptr);
    delegate.reset();
    Clear();
    platform::MainLoop::main().reset();
    platform::UserDefaults::standard().removeObjectForKey(app::kUpdateManifestURLKey);
    platform::SetHomeDirectory({});
    std::filesystem::remove_all(home);
  }
  static void Clear() {
    platform::ui::PopupView::resetAll();
    platform::ui::ResetScreenTransitions();
    platform::ui::ResetKeyboard();
    platform::ui::Application::shared().reset();
  }

  // Launches the application and lets the package screen's start settle.
  void Launch() {
    delegate = std::make_shared<app::AppDelegate>();
    platform::ui::Application::shared().launch(delegate);
    Settle();
  }
  // Lets requests, transitions and fades end: what a script step does.
  static void Settle(double seconds = 1) {
    ASSERT_TRUE(platform::ui::SettleScreens(20));
    platform::MainLoop::main().advance(seconds);
    ASSERT_TRUE(platform::ui::SettleScreens(20));
  }
  void Tap(const std::string& title, size_t index = 0) {
    ASSERT_TRUE(platform::ui::TapTitle(title, index)) << "no view shows \"" << title << "\"";
    Settle();
  }

  std::shared_ptr<platform::ui::SideMenuContainerViewController> Menu() const {
    return std::dynamic_pointer_cast<platform::ui::SideMenuContainerViewController>(
        delegate->window->rootViewController());
  }
  std::shared_ptr<platform::ui::NavigationController> Centre() const {
    return std::dynamic_pointer_cast<platform::ui::NavigationController>(Menu()->centerViewController());
  }
  // The requests for the manifest so far.
  size_t ManifestRequests() const {
    size_t n = 0;
    for (const auto& r : fake.requests()) n += r.path == "/release/manifest.plist";
    return n;
  }

  std::filesystem::path home;
  testsupport::FakeCardService fake;
  std::string manifestURL;
  std::shared_ptr<app::AppDelegate> delegate;
};

}  // namespace apptest
