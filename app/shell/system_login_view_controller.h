// SystemLoginViewController: the side menu's "系统登陆". Shows the login
// form, or a welcome with "退出" when a user id is stored, and switches
// between the two after a login or logout without being rebuilt.
#pragma once

#include <string>

#include "app/shell/login_form_view_controller.h"

namespace app {

class SystemLoginViewController : public LoginFormViewController {
 public:
  std::string className() const override { return "SystemLoginViewController"; }

  // "退出": removes LoginDefaults and shows the login form again; nothing
  // is sent to the card service.
  void logout();

  void viewDidLoad() override;

 protected:
  void loginAccepted() override;
  void loginRefused(const std::string& info) override;
  void loginRequestFailed(const std::string& message) override;

 private:
  void buildWelcome();
  void showFailure(const std::string& message);
};

}  // namespace app
