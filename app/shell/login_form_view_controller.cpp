/*
 * Supplies the parts of a login screen and runs the login itself. addBackViews creates the two
 * background views and reads the stored login; it has to come before rebuildInputView, which
 * empties the input view and lets a callback such as buildLoginForm fill it. The login button
 * calls login, whose reply goes through handleReply to loginRefused or loginAccepted, while a
 * failed request goes to loginRequestFailed. The username and userid members mirror the stored
 * texts and change when a login is accepted.
 */
#include "app/shell/login_form_view_controller.h"

#include "app/shell/login_defaults.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/font.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/screen.h"

namespace app {

using platform::MakeRect;
namespace ui = platform::ui;

// Draws at scale 1, so the size counts in pixels; gives null when no drawing context can be made,
// which callers must allow for.
platform::ImageRef LoginFormViewController::imageWithColor(const platform::Color& color, const platform::Size& size) {
  std::unique_ptr<platform::ImageContext> context = platform::ImageContext::Begin(size, false, 1);
  if (context == nullptr) return nullptr;
  context->fillRect(MakeRect(0, 0, size.width, size.height), color);
  return context->image();
}

std::shared_ptr<ui::Label> LoginFormViewController::WhiteLabel(const std::string& text, double size,
                                                               const platform::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setTextColor(platform::WhiteColor());
  label->setFont(platform::Font::BoldSystemFont(size));
  return label;
}

std::shared_ptr<ui::Button> LoginFormViewController::BlackButton(
    const std::string& title, const platform::Rect& frame, std::function<void(LoginFormViewController&)> action) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(platform::WhiteColor(), ui::kControlStateNormal);
  button->setBackgroundColor(platform::BlackColor());
  button->layer().setCornerRadius(7);
  // The screen's views hold the button and the button holds this handler, so a strong pointer here
  // would keep the screen alive in a cycle. A touch after the screen is gone does nothing.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  button->addTarget(weak, [weak, action = std::move(action)](ui::Control&) {
    if (auto self = std::static_pointer_cast<LoginFormViewController>(weak.lock())) action(*self);
  }, ui::kControlEventTouchUpInside);
  return button;
}

void LoginFormViewController::addBackViews() {
  const platform::Size screen = ui::MainScreenBounds().size;
  whiteBackView = std::make_shared<ui::View>(MakeRect(0, 60, screen.width, screen.height - 60));
  whiteBackView->setBackgroundColor(platform::WhiteColor());
  inputBackView = std::make_shared<ui::View>(MakeRect(0, 0, screen.width, 230));
  inputBackView->setBackgroundColor(ColorFrom255(112, 112, 112));
  username = LoginDefaults::userName();
  userid = LoginDefaults::userIdText();
}

void LoginFormViewController::rebuildInputView(const std::function<void()>& fill) {
  inputBackView->removeFromSuperview();
  // Ends editing while the old fields are still inside the input view; after the loop below it
  // would no longer find them.
  ui::EndEditing(inputBackView.get(), true);
  while (!inputBackView->subviews().empty()) inputBackView->subviews().back()->removeFromSuperview();
  // Runs with the input view empty and detached, so `fill` only has to add its own views.
  fill();
  whiteBackView->addSubview(inputBackView);
  view()->addSubview(whiteBackView);
}

// Makes new text fields each time, so text typed before a rebuild is lost. At 320 points wide a
// field runs from 110 to 310.
void LoginFormViewController::buildLoginForm() {
  const double w = ui::MainScreenBounds().size.width;
  auto makeField = [](const platform::Rect& frame) {
    auto field = std::make_shared<ui::TextField>(frame);
    field->borderStyle = ui::TextBorderStyle::kRoundedRect;
    field->setBackgroundColor(platform::WhiteColor());
    field->layer().setCornerRadius(7);
    return field;
  };
  inputBackView->addSubview(WhiteLabel("用户账号：", 18, MakeRect(10, 20, 100, 40)));
  userNameTextField = makeField(MakeRect(110, 20, w - 120, 40));
  userNameTextField->keyboardType = ui::KeyboardType::kASCIICapable;
  inputBackView->addSubview(userNameTextField);

  inputBackView->addSubview(WhiteLabel("登陆密码：", 18, MakeRect(10, 70, 100, 40)));
  userPasswordTextField = makeField(MakeRect(110, 70, w - 120, 40));
  userPasswordTextField->secureTextEntry = true;
  userPasswordTextField->keyboardType = ui::KeyboardType::kEmailAddress;
  inputBackView->addSubview(userPasswordTextField);

  inputBackView->addSubview(
      BlackButton("登录", MakeRect(10, 140, w - 20, 50), [](LoginFormViewController& self) { self.login(); }));
}

void LoginFormViewController::viewWillDisappear(bool /*animated*/) {
  if (isViewLoaded()) ui::EndEditing(view().get(), true);
}

// True only while the view is in a window: a loaded screen that has been taken off gives false.
// The load check comes first so that the view is not asked for too early.
bool LoginFormViewController::isShowing() { return isViewLoaded() && view()->window() != nullptr; }

void LoginFormViewController::login() {
  // Made at the first login and kept as a member for later attempts.
  if (userHttpRequestService == nullptr) userHttpRequestService = std::make_unique<UserHttpRequestService>();
  // The fields are null until buildLoginForm has run; the request then goes out with empty texts.
  const std::string name = userNameTextField ? userNameTextField->text() : "";
  const std::string password = userPasswordTextField ? userPasswordTextField->text() : "";
  // The callbacks hold the screen: a reply that comes after the screen left
  // is still handled (and stored) before the screen goes.
  auto self = std::static_pointer_cast<LoginFormViewController>(shared_from_this());
  userHttpRequestService->loginWithName(
      name, password, [self](const std::string& text) { self->handleReply(ReadLoginReply(text)); },
      [self](const std::string& message) { self->loginRequestFailed(message); });
}

void LoginFormViewController::handleReply(const LoginReply& reply) {
  // A refusal leaves the members and the stored login as they were.
  if (!reply.accepted) {
    loginRefused(reply.info);
    return;
  }
  // Takes the name from the reply, not from the text field. Members and defaults are both updated
  // before loginAccepted, so code run from there already sees the new login.
  username = reply.loginName;
  userid = reply.userIdText;
  LoginDefaults::store(reply.loginName, reply.userIdText);
  loginAccepted();
}

}  // namespace app
