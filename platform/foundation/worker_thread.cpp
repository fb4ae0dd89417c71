// Worker threads.
//
//   WorkerThread::Start, join, finished, CurrentPriority, CurrentName,
//   WaitForAll, RunningCount; DetachNewThread
//
// Notes:
//  1. Threads are started detached and signal their end through a shared
//     record, so a handle may be dropped while the thread still runs.
//  2. An exception escaping the work is caught and logged rather than
//     ending the process.
#include "platform/foundation/worker_thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"

namespace platform {

namespace {

// Runs work on detached threads and lets others wait for one of them or for all. Start gives the
// handle and the thread a common Shared record; the thread sets done there, which join and
// finished read, and then lowers g_running, which WaitForAll and RunningCount read. Priority and
// name are copied into thread-local variables so code inside the work can ask for them.
thread_local double t_priority = 0.5;
thread_local std::string t_name;

std::mutex g_worker_mu;
std::condition_variable g_cv;
// Guarded by g_worker_mu; g_cv is notified after each decrease.
int g_running = 0;

}  // namespace

struct WorkerThread::Shared {
  std::mutex mu;
  std::condition_variable cv;
  bool done = false;
  std::thread::id id;
};

std::shared_ptr<WorkerThread> WorkerThread::Start(std::string name, double priority, std::function<void()> work) {
  // Written as a negation so that NaN becomes 0 too.
  if (!(priority >= 0)) priority = 0;
  if (priority > 1) priority = 1;
  std::shared_ptr<WorkerThread> handle(new WorkerThread());
  handle->shared_ = std::make_shared<Shared>();
  handle->name_ = name;
  handle->priority_ = priority;
  {
    // Counted before the thread exists, so a WaitForAll called right after Start cannot miss it.
    std::lock_guard<std::mutex> lock(g_worker_mu);
    ++g_running;
  }
  std::shared_ptr<Shared> shared = handle->shared_;
  std::thread thread([shared, name, priority, work = std::move(work)]() {
    t_priority = priority;
    t_name = name;
    try {
      if (work) work();
    } catch (const std::exception& e) {
      DebugLog("worker thread " + name + " ended by exception: " + e.what());
    } catch (...) {
      DebugLog("worker thread " + name + " ended by an exception");
    }
    {
      // Setting done under the mutex keeps a joiner from missing the wake-up between its check and
      // its wait.
      std::lock_guard<std::mutex> lock(shared->mu);
      shared->done = true;
    }
    shared->cv.notify_all();
    {
      // This comes after done is set, so RunningCount may briefly still include a thread that join
      // has already returned for.
      std::lock_guard<std::mutex> lock(g_worker_mu);
      --g_running;
    }
    g_cv.notify_all();
  });
  shared->id = thread.get_id();
  thread.detach();
  return handle;
}

void WorkerThread::join() {
  // A thread waiting for its own end would never wake.
  if (std::this_thread::get_id() == shared_->id) return;
  std::unique_lock<std::mutex> lock(shared_->mu);
  shared_->cv.wait(lock, [this] { return shared_->done; });
}

bool WorkerThread::finished() const {
  std::lock_guard<std::mutex> lock(shared_->mu);
  return shared_->done;
}

WorkerThread::~WorkerThread() = default;

double WorkerThread::CurrentPriority() { return t_priority; }

std::string WorkerThread::CurrentName() {
  if (t_name.empty() && IsMainThread()) return "main";
  return t_name;
}

bool WorkerThread::WaitForAll(double timeoutSeconds) {
  std::unique_lock<std::mutex> lock(g_worker_mu);
  // A negative timeout becomes 0, which just checks the count once.
  return g_cv.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)),
                       [] { return g_running == 0; });
}

int WorkerThread::RunningCount() {
  std::lock_guard<std::mutex> lock(g_worker_mu);
  return g_running;
}

void DetachNewThread(std::function<void()> work, double priority) {
  WorkerThread::Start("worker", priority, std::move(work));
}

}  // namespace platform
