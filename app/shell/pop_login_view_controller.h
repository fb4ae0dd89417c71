// PopLoginViewController: the pop-up login that screens needing the card
// service present modally while nobody is logged in.
//
// How a screen uses it:
//   auto pop = std::make_shared<PopLoginViewController>();
//   pop->didLoginSuccess([weak] { ...dismiss the pop-up, then follow up... });
//   screen.presentViewController(pop, true);
// After a successful login the pop-up stores LoginDefaults, shows "登陆成功"
// and runs the callback; it does not dismiss itself. Its back button
// dismisses it without the callback; a failed login leaves it open.
// (isUserLogin in login_prompt.h does all of this for a screen.)
#pragma once

#include <functional>
#include <memory>

#include "app/shell/login_form_view_controller.h"
#include "platform/ui/toolbar.h"

namespace app {

class PopLoginViewController : public LoginFormViewController {
 public:
  std::string className() const override { return "PopLoginViewController"; }

  // Keeps `block` as the callback of a successful login.
  void didLoginSuccess(std::function<void()> block) { successBlock = std::move(block); }

  // The back button: dismisses the pop-up, animated.
  void leftSideMenuButtonPressed();

  void viewDidLoad() override;

  std::shared_ptr<platform::ui::Toolbar> toolbar;
  std::function<void()> successBlock;

 protected:
  void loginAccepted() override;
  void loginRefused(const std::string& info) override;
  void loginRequestFailed(const std::string& message) override;
};

}  // namespace app
