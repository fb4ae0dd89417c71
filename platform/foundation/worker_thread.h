// Worker threads with a priority (0 lowest .. 1 highest, 0.5 normal).
//
// The priority is kept with the thread and readable from inside it; it does
// not change the operating system's scheduling (a test must not depend on
// it). Every started thread is counted so tests can wait for all of them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class WorkerThread {
 public:
  // Starts `work` on a new thread named `name` with `priority` (clamped to
  // 0..1). The returned handle may be dropped: the thread then runs on
  // detached and cleans up after itself.
  static std::shared_ptr<WorkerThread> Start(std::string name, double priority, std::function<void()> work);

  // Waits for the thread to finish (no-op from the thread itself or twice).
  void join();
  bool finished() const;
  const std::string& name() const { return name_; }
  double priority() const { return priority_; }

  // The priority and name of the calling thread (0.5 and "" for threads not
  // started here; the main thread is "main").
  static double CurrentPriority();
  static std::string CurrentName();

  // Waits until every thread started here has finished, for at most
  // `timeoutSeconds`. Returns true when none is running.
  static bool WaitForAll(double timeoutSeconds);
  static int RunningCount();

  ~WorkerThread();

 private:
  WorkerThread() = default;
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::string name_;
  double priority_ = 0.5;
};

// Starts `work` on a detached worker thread.
void DetachNewThread(std::function<void()> work, double priority = 0.5);

}  // namespace platform
