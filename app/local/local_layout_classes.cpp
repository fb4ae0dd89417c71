/*
 * Puts two view factories under their layout names behind a process-wide once flag; concurrent
 * callers wait for the first, so layouts can be loaded right after the call.
 */
#include "app/local/local_layout_classes.h"

#include <mutex>

#include "app/local/card_share_list_cell.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/navigation_bar.h"

namespace app {

void RegisterLocalLayoutClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    platform::ui::RegisterLayoutClass("NavigationBar", [] { return std::make_shared<platform::ui::NavigationBar>(); });
    platform::ui::RegisterLayoutClass("CardShareListCell", [] { return std::make_shared<CardShareListCell>(); });
  });
}

}  // namespace app
