/*
 * Lets a screen go ahead only when a login is stored. The answer comes straight from
 * LoginDefaults; the alert, the pop-up and the follow-up run later, from handlers. The screen is
 * held weakly all the way, so waiting for the user does not keep it alive.
 */
#include "app/shell/login_prompt.h"

#include <memory>
#include <optional>

#include "app/shell/login_defaults.h"
#include "app/shell/pop_login_view_controller.h"
#include "platform/ui/alert_view.h"

namespace app {
namespace ui = platform::ui;

namespace {

void PresentPopLogin(const std::weak_ptr<ui::ViewController>& weakScreen, const std::function<void()>& afterLogin) {
  std::shared_ptr<ui::ViewController> screen = weakScreen.lock();
  if (screen == nullptr) return;
  auto pop = std::make_shared<PopLoginViewController>();
  // The pop-up stores this callback in itself, so a strong capture would be a cycle that never
  // frees it.
  std::weak_ptr<PopLoginViewController> weakPop = pop;
  pop->didLoginSuccess([weakPop, afterLogin] {
    if (auto shown = weakPop.lock()) shown->dismissViewControllerAnimated(true);
    if (afterLogin) afterLogin();
  });
  screen->presentViewController(pop, true);
}

}  // namespace

bool isUserLogin(ui::ViewController& screen, std::function<void()> afterLogin, std::int32_t* userid) {
  if (std::optional<std::int32_t> id = LoginDefaults::loggedInUserId()) {
    if (userid != nullptr) *userid = *id;
    return true;
  }
  auto alert = std::make_shared<ui::AlertView>("友情提示", "用户未登录,请先前往登录页面",
                                               std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                               std::vector<std::string>{"前往"});
  alert->setTag(kLoginPromptAlertTag);
  // A screen not owned by a shared_ptr gives an empty pointer here, and "前往" then presents
  // nothing.
  std::weak_ptr<ui::ViewController> weakScreen = screen.weak_from_this();
  alert->setButtonHandler(1, [weakScreen, afterLogin = std::move(afterLogin)] {
    PresentPopLogin(weakScreen, afterLogin);
  });
  alert->show();
  return false;
}

}  // namespace app
