#include "cli/lib/app_entry.h"

namespace cardapp {

std::shared_ptr<platform::ui::ApplicationDelegate> MakeApplicationDelegate() { return nullptr; }

}  // namespace cardapp
