// Dispatch queues: named serial queues (one piece of work at a time, in
// order) and two global concurrent queues (default and low priority).
// Work on the main thread goes through the main loop (RunOnMainThread).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class QueuePriority { kDefault, kLow };

class DispatchQueue {
 public:
  // A new serial queue. Its thread stops when the last handle is dropped,
  // after the work already queued has run.
  static std::shared_ptr<DispatchQueue> CreateSerial(const std::string& label);

  // The process's global queue of `priority` (two threads each).
  static DispatchQueue& Global(QueuePriority priority);

  // Queues work and returns at once.
  void async(std::function<void()> work);

  // Queues work and waits for it to run. Called from the queue's own
  // thread, runs the work at once instead of deadlocking.
  void sync(std::function<void()> work);

  const std::string& label() const;

  // Waits until the queue has no work queued or running, at most
  // `timeoutSeconds`. Returns true when idle.
  bool waitIdle(double timeoutSeconds);

  // The label of the queue whose work runs on the calling thread, else "".
  static std::string CurrentLabel();

  ~DispatchQueue();
  DispatchQueue(const DispatchQueue&) = delete;
  DispatchQueue& operator=(const DispatchQueue&) = delete;

 private:
  DispatchQueue(const std::string& label, int threads, double priority);
  bool Enqueue(std::function<void()> work);
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
