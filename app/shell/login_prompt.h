// The login prompt every screen that needs the card service asks first.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/view_controller.h"

namespace app {

// The tag of the prompt's alert.
inline constexpr int kLoginPromptAlertTag = 1000;

// Answers true when a user is logged in (LoggedInUserId of LoginDefaults),
// with the user id in *userid when given.
//
// Otherwise answers false and shows the alert "友情提示" / "用户未登录,请先
// 前往登录页面" with "取消" (0), which only closes it, and "前往" (1), which
// presents a PopLoginViewController from `screen`, animated. After a
// successful login there the pop-up is dismissed (animated) and
// `afterLogin` runs when given (reloading the screen's data, say); the
// action the screen wanted is not retried. Nothing runs when `screen` is
// gone by the time "前往" is chosen.
bool isUserLogin(platform::ui::ViewController& screen, std::function<void()> afterLogin = nullptr,
                 std::int32_t* userid = nullptr);

}  // namespace app
