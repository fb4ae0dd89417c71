// Where cardapp finds the application: the delegate it launches with.
#pragma once

#include <memory>

#include "platform/ui/application.h"

namespace cardapp {

// The application's delegate (app::AppDelegate); cardapp shows a white
// placeholder screen when it is nullptr.
std::shared_ptr<platform::ui::ApplicationDelegate> MakeApplicationDelegate();

}  // namespace cardapp
