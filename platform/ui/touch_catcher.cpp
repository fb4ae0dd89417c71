/*
 * Calls onTap for a touch that both began and ended here, through a copy so that the handler may
 * replace onTap.
 */
#include "platform/ui/touch_catcher.h"

namespace platform::ui {

void TouchCatcher::touchesBegan(const TouchSet&, const Event&) { pressed_ = true; }

void TouchCatcher::touchesEnded(const TouchSet&, const Event&) {
  if (!pressed_) return;
  pressed_ = false;
  auto keep = shared_from_this();  // the handler may remove the catcher
  if (auto tap = onTap) tap();
}

void TouchCatcher::touchesCancelled(const TouchSet&, const Event&) { pressed_ = false; }

}  // namespace platform::ui
