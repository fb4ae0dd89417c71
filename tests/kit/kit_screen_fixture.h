// The kit's world (kit_fixture.h) with screens: the main loop on a virtual
// clock, a shown window whose navigation stack holds a root screen, the
// caller's screen and a kit screen, and the transition, application and
// alert state emptied before and after.
#pragma once

#include <memory>
#include <vector>

#include "kit/common_ui_base_view_controller.h"
#include "platform/ui/application.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen_transition.h"
#include "tests/kit/kit_fixture.h"
#include "tests/platform/ui_test_fixture.h"

namespace kittest {

class KitScreenTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ui_.SetUp();
    Clear();
    root = std::make_shared<platform::ui::ViewController>();
    caller = std::make_shared<platform::ui::ViewController>();
    kitScreen = std::make_shared<kit::commonUIBaseViewController>();
    nav = std::make_shared<platform::ui::NavigationController>(root);
    ui_.window->setRootViewController(nav);
    nav->pushViewController(caller, false);
    nav->pushViewController(kitScreen, false);
  }
  void TearDown() override {
    ui_.window->setRootViewController(nullptr);
    Clear();
    ui_.TearDown();
    KitTest::TearDown();
  }
  // Lets every transition and fade end.
  static void Settle() { platform::MainLoop::main().advance(1); }
  std::vector<platform::ui::ViewControllerRef> Stack() { return nav->viewControllers(); }
  const std::shared_ptr<platform::ui::Window>& window() const { return ui_.window; }

  platform::ui::ViewControllerRef root, caller;
  std::shared_ptr<kit::commonUIBaseViewController> kitScreen;
  std::shared_ptr<platform::ui::NavigationController> nav;

 private:
  static void Clear() {
    platform::ui::PopupView::resetAll();
    platform::ui::ResetScreenTransitions();
    platform::ui::Application::shared().reset();
  }
  struct Ui : platform::ui::UiTest {
    using UiTest::SetUp;
    using UiTest::TearDown;
    using UiTest::window;
    void TestBody() override {}
  } ui_;
};

}  // namespace kittest
