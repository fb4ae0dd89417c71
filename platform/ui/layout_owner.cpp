/*
 * Stores outlets and actions in the binding's maps by name, so adding a name again replaces the
 * earlier entry without any error.
 */
#include "platform/ui/layout_owner.h"

#include "platform/ui/view.h"

namespace platform::ui {

void LayoutBinding::addOutlet(const std::string& name, OutletSetter setter, bool optional,
                              std::function<bool(const std::shared_ptr<View>&)> accepts) {
  outlets_[name] = Outlet{std::move(setter), optional, std::move(accepts)};
}

void LayoutBinding::action(const std::string& selector, Action action) { actions_[selector] = std::move(action); }

}  // namespace platform::ui
