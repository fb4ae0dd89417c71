#include "platform/ui/layout_owner.h"

namespace platform::ui {

void LayoutBinding::addOutlet(const std::string& name, OutletSetter setter, bool optional) {
  outlets_[name] = Outlet{std::move(setter), optional};
}

void LayoutBinding::action(const std::string& selector, Action action) { actions_[selector] = std::move(action); }

}  // namespace platform::ui
