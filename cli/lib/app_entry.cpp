/*
 * Builds a new AppDelegate on each call and keeps no reference.
 */
#include "cli/lib/app_entry.h"

#include "app/shell/app_delegate.h"

namespace cardapp {

std::shared_ptr<platform::ui::ApplicationDelegate> MakeApplicationDelegate() {
  return std::make_shared<app::AppDelegate>();
}

}  // namespace cardapp
