#include "platform/ui/modal_loop.h"

#include <vector>

#include "platform/foundation/main_loop.h"

namespace platform::ui {

namespace {

std::vector<std::function<DriverStep()>>& Drivers() {
  static std::vector<std::function<DriverStep()>> drivers;
  return drivers;
}

}  // namespace

ModalDriverScope::ModalDriverScope(std::function<DriverStep()> step) { Drivers().push_back(std::move(step)); }

ModalDriverScope::~ModalDriverScope() { Drivers().pop_back(); }

bool RunModalLoop(const std::function<bool()>& done, double timeoutSeconds) {
  MainLoop& loop = MainLoop::main();
  while (!done()) {
    loop.runUntilIdle();
    if (done()) break;
    DriverStep step = DriverStep::kNothingMore;
    if (!Drivers().empty()) {
      auto driver = Drivers().back();  // a copy: the step may push drivers of its own
      step = driver();
    }
    if (step == DriverStep::kAbort) break;
    if (step == DriverStep::kStepped) continue;
    // Nobody to answer: let time pass until done or the time-out.
    return loop.runUntilAdvancing(done, timeoutSeconds);
  }
  return done();
}

}  // namespace platform::ui
