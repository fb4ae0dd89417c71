// Dispatch queues.
//
//   DispatchQueue::CreateSerial, Global, async, sync, waitIdle, CurrentLabel
//
// Notes:
//  1. Threads are started on the first piece of work, so an unused queue
//     costs nothing.
//  2. The global queues are never destroyed: work posted by other threads
//     while the process exits must still find them.
//  3. Exceptions escaping a piece of work are caught and logged; the queue
//     goes on with the next piece.
#include "platform/foundation/dispatch_queue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/debug_log.h"

namespace platform {

namespace {
thread_local const std::string* t_queue_label = nullptr;
thread_local const void* t_queue_state = nullptr;
}  // namespace

struct DispatchQueue::State {
  std::string label;
  int thread_count = 1;
  double priority = 0.5;
  std::mutex mu;
  std::condition_variable cv;       // work arrived or stopping
  std::condition_variable idle_cv;  // became idle
  std::deque<std::function<void()>> work;
  int busy = 0;
  bool stopping = false;
  std::vector<std::thread> threads;

  void Loop() {
    t_queue_label = &label;
    t_queue_state = this;
    for (;;) {
      std::function<void()> next;
      {
        std::unique_lock<std::mutex> lock(mu);
        cv.wait(lock, [this] { return stopping || !work.empty(); });
        if (work.empty()) return;  // stopping and drained
        next = std::move(work.front());
        work.pop_front();
        ++busy;
      }
      try {
        if (next) next();
      } catch (const std::exception& e) {
        DebugLog("queue " + label + ": work ended by exception: " + e.what());
      } catch (...) {
        DebugLog("queue " + label + ": work ended by an exception");
      }
      {
        std::lock_guard<std::mutex> lock(mu);
        --busy;
        if (busy == 0 && work.empty()) idle_cv.notify_all();
      }
    }
  }
};

DispatchQueue::DispatchQueue(const std::string& label, int threads, double priority)
    : state_(std::make_shared<State>()) {
  state_->label = label;
  state_->thread_count = threads;
  state_->priority = priority;
}

DispatchQueue::~DispatchQueue() {
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    state_->stopping = true;
  }
  state_->cv.notify_all();
  for (std::thread& t : state_->threads) {
    if (t.get_id() == std::this_thread::get_id()) {
      t.detach();  // dropped from its own work: the thread ends by itself
    } else {
      t.join();
    }
  }
}

std::shared_ptr<DispatchQueue> DispatchQueue::CreateSerial(const std::string& label) {
  return std::shared_ptr<DispatchQueue>(new DispatchQueue(label, 1, 0.5));
}

DispatchQueue& DispatchQueue::Global(QueuePriority priority) {
  static DispatchQueue* normal = new DispatchQueue("global.default", 2, 0.5);
  static DispatchQueue* low = new DispatchQueue("global.low", 2, 0.25);
  return priority == QueuePriority::kLow ? *low : *normal;
}

void DispatchQueue::async(std::function<void()> work) { Enqueue(std::move(work)); }

bool DispatchQueue::Enqueue(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    if (state_->stopping) return false;
    state_->work.push_back(std::move(work));
    if (static_cast<int>(state_->threads.size()) < state_->thread_count) {
      std::shared_ptr<State> s = state_;  // kept alive by its own thread
      state_->threads.emplace_back([s] { s->Loop(); });
    }
  }
  state_->cv.notify_one();
  return true;
}

void DispatchQueue::sync(std::function<void()> work) {
  if (t_queue_state == state_.get()) {
    if (work) work();
    return;
  }
  std::mutex mu;
  std::condition_variable cv;
  bool done = false;
  bool queued = Enqueue([&] {
    if (work) work();
    std::lock_guard<std::mutex> lock(mu);
    done = true;
    cv.notify_all();
  });
  if (!queued) return;
  std::unique_lock<std::mutex> lock(mu);
  cv.wait(lock, [&] { return done; });
}

const std::string& DispatchQueue::label() const { return state_->label; }

bool DispatchQueue::waitIdle(double timeoutSeconds) {
  std::unique_lock<std::mutex> lock(state_->mu);
  return state_->idle_cv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0),
                                  [this] { return state_->busy == 0 && state_->work.empty(); });
}

std::string DispatchQueue::CurrentLabel() { return t_queue_label ? *t_queue_label : std::string(); }

}  // namespace platform
