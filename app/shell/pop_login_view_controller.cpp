/*
 * Builds the modal login screen, with its own toolbar above the shared login form, and answers the
 * form's three reply hooks. Only an accepted login that arrives while the pop-up is showing
 * reaches successBlock. Closing after a login is left to that callback, while the back button
 * closes the pop-up directly.
 */
#include "app/shell/pop_login_view_controller.h"

#include "platform/foundation/image_named.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/button.h"
#include "platform/ui/screen.h"

namespace app {

using platform::MakeRect;
namespace ui = platform::ui;

void PopLoginViewController::viewDidLoad() {
  view()->setFrame(ui::ApplicationFrame());
  view()->setBackgroundColor(platform::BlackColor());
  const double w = view()->bounds().size.width;

  toolbar = std::make_shared<ui::Toolbar>(MakeRect(0, 0, w, 64));
  auto barBack = std::make_shared<ui::View>(toolbar->bounds());
  barBack->setBackgroundColor(platform::BlackColor());
  barBack->setAutoresizingMask(ui::kFlexibleWidth);
  // The backdrop takes no touches, so it cannot swallow taps meant for the bar's own items.
  barBack->setUserInteractionEnabled(false);
  toolbar->addSubview(barBack);
  auto title = WhiteLabel("用户登录", 20, MakeRect(0, 0, 100, 30));
  title->setTextAlignment(platform::TextAlignment::kCenter);
  // Ten points below the bar's middle: the centre is at y 42, so the 30 point label spans 27 to
  // 57.
  title->setCenter({w / 2, 64 / 2.0 + 10});
  toolbar->addSubview(title);

  auto back = std::make_shared<ui::Button>(MakeRect(0, 0, 30, 30));
  back->setImage(platform::ImageNamed("return_back_normal"), ui::kControlStateNormal);
  back->setImage(platform::ImageNamed("return_back_pressed"), ui::kControlStateHighlighted);
  back->addTarget(std::static_pointer_cast<PopLoginViewController>(shared_from_this()),
                  [this](ui::Control&) { leftSideMenuButtonPressed(); }, ui::kControlEventTouchUpInside);
  toolbar->setItems({ui::BarButtonItem::fixedSpace(-15), ui::BarButtonItem::withCustomView(back)});
  view()->addSubview(toolbar);

  // Must come before buildLoginForm, which fills the inputBackView set up here.
  addBackViews();
  buildLoginForm();
  whiteBackView->addSubview(inputBackView);
  view()->addSubview(whiteBackView);
}

void PopLoginViewController::leftSideMenuButtonPressed() { dismissViewControllerAnimated(true); }

// The login is already stored when this hook runs, so the early return skips only the alert and
// the callback.
void PopLoginViewController::loginAccepted() {
  if (!isShowing()) return;  // dismissed while the reply was on its way
  auto alert = std::make_shared<ui::AlertView>("登陆成功", "", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
  alert->show();
  if (successBlock) successBlock();
}

// The service's reason is not shown; the alert's message stays empty.
void PopLoginViewController::loginRefused(const std::string& /*info*/) {
  if (!isShowing()) return;
  auto alert = std::make_shared<ui::AlertView>("登陆失败", "", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
  alert->show();
}

// A request that fails raises no alert and runs no callback; the pop-up just stays open.
void PopLoginViewController::loginRequestFailed(const std::string& /*message*/) {}

}  // namespace app
