// The enabled state of a screen's right bar item (the kit screens' Save),
// whether it is a plain item or an image button in a custom view.
#pragma once

#include "platform/ui/bar_button_item.h"
#include "platform/ui/control.h"
#include "platform/ui/view_controller.h"

namespace kit {

inline bool IsRightBarItemEnabled(platform::ui::ViewController& screen) {
  auto item = screen.navigationItem().rightBarButtonItem();
  return item && item->enabled;
}

// Sets the state and shows it in the bar. Nothing without a right item.
inline void SetRightBarItemEnabled(platform::ui::ViewController& screen, bool enabled) {
  auto item = screen.navigationItem().rightBarButtonItem();
  if (!item) return;
  item->enabled = enabled;
  if (auto control = std::dynamic_pointer_cast<platform::ui::Control>(item->customView)) control->setEnabled(enabled);
  screen.navigationItem().setRightBarButtonItem(item);
}

}  // namespace kit
