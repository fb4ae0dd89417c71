// What an in-process application run leaves behind (the application and its
// windows, pop-ups, the keyboard's field, transitions, the main loop's clock),
// cleared so that the next test case starts as a fresh process would.
#pragma once

#include "platform/foundation/main_loop.h"
#include "platform/ui/application.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen_transition.h"

namespace testsupport {

inline void ResetAfterAppRun() {
  platform::ui::Application::shared().reset();
  platform::ui::PopupView::resetAll();
  platform::ui::ResetKeyboard();
  platform::ui::ResetScreenTransitions();
  platform::MainLoop::main().reset();
  platform::MainLoop::main().useVirtualClock(false);
}

}  // namespace testsupport
