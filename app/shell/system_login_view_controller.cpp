/*
 * Switches one screen between the login form and a welcome, both built inside inputBackView. The
 * stored user id picks the first content; later a login or logout swaps it through
 * rebuildInputView. Refused logins and failed requests share one alert.
 */
#include "app/shell/system_login_view_controller.h"

#include "app/shell/login_defaults.h"
#include "app/shell/screen_skeleton.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace app {

using platform::MakeRect;
namespace ui = platform::ui;

void SystemLoginViewController::viewDidLoad() {
  view()->setFrame(ui::ApplicationFrame());
  ApplyScreenSkeleton(*this, "用户登录");
  SetMenuBarButton(shared_from_this());

  addBackViews();
  // addBackViews has just read userid from LoginDefaults, so this test cannot move above it. An
  // empty id counts as logged out.
  if (userid && !userid->empty()) {
    buildWelcome();
  } else {
    buildLoginForm();
  }
  whiteBackView->addSubview(inputBackView);
  view()->addSubview(whiteBackView);
}

void SystemLoginViewController::buildWelcome() {
  const double w = ui::MainScreenBounds().size.width;
  auto label = WhiteLabel("尊敬的" + username.value_or("") + ",您已登录！", 16, MakeRect(10, 40, w - 10, 40));
  label->setTextAlignment(platform::TextAlignment::kCenter);
  inputBackView->addSubview(label);
  inputBackView->addSubview(BlackButton("退出", MakeRect(10, 140, w - 20, 50), [](LoginFormViewController& self) {
    // The cast holds because BlackButton passes the action the very screen that built the button.
    static_cast<SystemLoginViewController&>(self).logout();
  }));
}

void SystemLoginViewController::logout() {
  LoginDefaults::clear();
  // These members are copies of the stored texts, so they go too; otherwise the screen would still
  // carry the old user.
  username.reset();
  userid.reset();
  rebuildInputView([this] { buildLoginForm(); });
}

// There is no isShowing test here: the content is swapped even off screen, so a screen that comes
// back shows the welcome.
void SystemLoginViewController::loginAccepted() {
  rebuildInputView([this] { buildWelcome(); });
}

void SystemLoginViewController::showFailure(const std::string& message) {
  if (!isShowing()) return;  // replaced through the menu meanwhile
  auto alert = std::make_shared<ui::AlertView>("登陆失败", message, std::weak_ptr<ui::AlertViewDelegate>(), "确定");
  alert->show();
}

void SystemLoginViewController::loginRefused(const std::string& info) { showFailure(info); }

void SystemLoginViewController::loginRequestFailed(const std::string& message) { showFailure(message); }

}  // namespace app
