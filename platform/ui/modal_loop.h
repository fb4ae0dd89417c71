// Nested loops for modal waits (an alert that blocks until answered): the
// main loop's posted work and timers go on inside, and so do the steps of
// whoever drives the screens (a script, a test), one per idle pass.
#pragma once

#include <functional>

namespace platform::ui {

enum class DriverStep { kStepped, kNothingMore, kAbort };

// Runs the main loop until done(). Each time the loop is idle the innermost
// driver takes a step; when there is none, or it has nothing more, the
// virtual clock moves to the next timer (the real clock just runs). Gives
// up after `timeoutSeconds` of real time without a step, or when a driver
// aborts. Returns done().
bool RunModalLoop(const std::function<bool()>& done, double timeoutSeconds = 60);

// Pushes a driver for the nested loops; the returned object pops it.
class ModalDriverScope {
 public:
  explicit ModalDriverScope(std::function<DriverStep()> step);
  ~ModalDriverScope();
  ModalDriverScope(const ModalDriverScope&) = delete;
  ModalDriverScope& operator=(const ModalDriverScope&) = delete;
};

}  // namespace platform::ui
