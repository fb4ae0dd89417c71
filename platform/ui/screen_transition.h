// The one queue of screen transitions: a push, pop, present or dismiss asked
// for while another runs waits and starts when the running one ends.
#pragma once

#include <functional>

namespace platform::ui {

// Runs `start` now when no transition runs, else after the running ones end.
// `start` must call EndScreenTransition exactly once, now or later.
void RunScreenTransition(std::function<void()> start);
// Marks the running transition as ended and starts the next queued one.
void EndScreenTransition();
// True while a transition runs.
bool IsScreenTransitionRunning();
// Forgets the queue (tests between cases).
void ResetScreenTransitions();

}  // namespace platform::ui
