// Where cardapp finds the application: the delegate it launches with.
#pragma once

#include <memory>

#include "platform/ui/application.h"

namespace cardapp {

// The application's delegate; nullptr while the application has none, and
// cardapp then shows a white placeholder screen.
std::shared_ptr<platform::ui::ApplicationDelegate> MakeApplicationDelegate();

}  // namespace cardapp
