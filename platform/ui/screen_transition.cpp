/*
 * Runs screen transitions one at a time with a process-wide flag and a first-in, first-out list;
 * EndScreenTransition hands the turn to the next waiting start.
 */
#include "platform/ui/screen_transition.h"

#include <deque>

namespace platform::ui {

namespace {

struct Queue {
  bool running = false;
  std::deque<std::function<void()>> waiting;
};

Queue& TheQueue() {
  static auto* queue = new Queue();  // never destroyed: waiting work may hold windows
  return *queue;
}

}  // namespace

void RunScreenTransition(std::function<void()> start) {
  Queue& q = TheQueue();
  if (q.running) {
    q.waiting.push_back(std::move(start));
    return;
  }
  q.running = true;
  start();
}

void EndScreenTransition() {
  Queue& q = TheQueue();
  q.running = false;
  if (q.waiting.empty()) return;
  auto next = std::move(q.waiting.front());
  q.waiting.pop_front();
  // Set before next() runs, because next() may itself end the transition or ask for another, which
  // must then wait.
  q.running = true;
  next();
}

bool IsScreenTransitionRunning() { return TheQueue().running; }

void ResetScreenTransitions() {
  TheQueue().running = false;
  TheQueue().waiting.clear();
}

}  // namespace platform::ui
