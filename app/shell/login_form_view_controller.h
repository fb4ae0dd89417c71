// The part both login screens share: the white and grey backing views, the
// login form (user name, masked password, "登录") and the "Login" request.
// What a reply does on screen is each screen's own (the hooks below).
//
// A reply keeps its screen alive until it has been handled, so a screen
// that was replaced or dismissed meanwhile still stores the login; it then
// shows nothing (isShowing).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/data/user_http_request_service.h"
#include "app/shell/login_reply.h"
#include "platform/foundation/image.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_field.h"
#include "platform/ui/view_controller.h"

namespace app {

class LoginFormViewController : public platform::ui::ViewController {
 public:
  // Sends "Login" with the texts of the two fields (empty texts too: the
  // service decides). An accepted reply stores LoginDefaults before the
  // screen's hook runs; nothing else is stored.
  void login();

  // Leaving the screen (dismissed, replaced) ends typing in its fields, so
  // the keyboard goes with it.
  void viewWillDisappear(bool animated) override;

  // A picture of `size` points filled with `color`.
  static platform::ImageRef imageWithColor(const platform::Color& color, const platform::Size& size);

  // The texts read from or written to LoginDefaults.
  std::optional<std::string> username;
  std::optional<std::string> userid;

  std::shared_ptr<platform::ui::TextField> userNameTextField;
  std::shared_ptr<platform::ui::TextField> userPasswordTextField;

 protected:
  // Adds whiteBackView (0, 60, W, H - 60) holding inputBackView (0, 0, W,
  // 230) to the screen's view, and reads LoginDefaults.
  void addBackViews();
  // Empties inputBackView and builds the login form in it.
  void buildLoginForm();
  // Takes inputBackView out of its parent, empties it, lets `fill` add the
  // new content, and puts it back into whiteBackView, and that into the view.
  void rebuildInputView(const std::function<void()>& fill);
  // A white bold label of `size` points.
  static std::shared_ptr<platform::ui::Label> WhiteLabel(const std::string& text, double size,
                                                         const platform::Rect& frame);
  // A black button with a white title and rounded corners (radius 7) whose
  // tap runs `action` on this screen while it lives.
  std::shared_ptr<platform::ui::Button> BlackButton(const std::string& title, const platform::Rect& frame,
                                                    std::function<void(LoginFormViewController&)> action);

  // True while the screen's view is in a window.
  bool isShowing();

  virtual void loginAccepted() = 0;
  virtual void loginRefused(const std::string& info) = 0;
  virtual void loginRequestFailed(const std::string& message) = 0;

  platform::ui::ViewRef whiteBackView;
  platform::ui::ViewRef inputBackView;
  std::unique_ptr<UserHttpRequestService> userHttpRequestService;

 private:
  void handleReply(const LoginReply& reply);
};

}  // namespace app
