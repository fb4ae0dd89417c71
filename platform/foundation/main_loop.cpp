// The main run loop.
//
//   IsMainThread, RunOnMainThread
//   MainLoop::post, postDelayed, scheduleRepeating, cancel
//   MainLoop::runUntil, runUntilIdle, advance, useVirtualClock, now
//
// Notes:
//  1. Work always runs outside the lock, so work may post, cancel or schedule.
//  2. Timers are ordered by (due time, sequence number): calls due at the
//     same moment run in the order they were scheduled.
//  3. A repeating timer is rescheduled from its previous due time, so a slow
//     loop does not drift; missed periods are skipped, not replayed.
#include "platform/foundation/main_loop.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::atomic<std::thread::id> g_main_thread{};

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void BecomeMainThread() { g_main_thread.store(std::this_thread::get_id()); }

}  // namespace

bool IsMainThread() {
  std::thread::id id = g_main_thread.load();
  if (id == std::thread::id()) {
    // Nobody has driven the loop yet: the process's initial thread is main.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
  }
  return id == std::this_thread::get_id();
}

void RunOnMainThread(std::function<void()> work) { MainLoop::main().post(std::move(work)); }

struct MainLoop::State {
  struct Timer {
    uint64_t id = 0;
    double interval = 0;  // 0: runs once
    std::function<void()> work;
    const void* target = nullptr;
  };
  using Key = std::pair<double, uint64_t>;  // (due, sequence)

  mutable std::mutex mu;
  std::condition_variable cv;
  std::deque<std::function<void()>> posted;
  std::map<Key, Timer> timers;
  std::unordered_map<uint64_t, Key> timer_keys;
  uint64_t next_id = 1;
  uint64_t next_seq = 1;
  bool virtual_clock = false;
  double virtual_now = 0;
  uint64_t running_timer = 0;         // id of the timer whose work runs now
  const void* running_target = nullptr;
  bool running_timer_cancelled = false;

  double NowLocked() const { return virtual_clock ? virtual_now : SteadySeconds(); }

  uint64_t AddTimerLocked(double due, double interval, std::function<void()> work, uint64_t id,
                          const void* target) {
    if (id == 0) id = next_id++;
    Key key{due, next_seq++};
    timers.emplace(key, Timer{id, interval, std::move(work), target});
    timer_keys[id] = key;
    return id;
  }

  // Runs one ready piece of work: posted work first, then the earliest timer
  // due at or before `limit`. Returns false when nothing was ready.
  bool RunOne(double limit) {
    std::unique_lock<std::mutex> lock(mu);
    if (!posted.empty()) {
      std::function<void()> work = std::move(posted.front());
      posted.pop_front();
      lock.unlock();
      if (work) work();
      return true;
    }
    if (timers.empty()) return false;
    auto it = timers.begin();
    if (it->first.first > limit) return false;
    Key key = it->first;
    Timer timer = std::move(it->second);
    timers.erase(it);
    timer_keys.erase(timer.id);
    if (virtual_clock && key.first > virtual_now) virtual_now = key.first;
    running_timer = timer.id;
    running_target = timer.target;
    running_timer_cancelled = false;
    lock.unlock();
    if (timer.work) timer.work();
    lock.lock();
    running_timer = 0;
    if (timer.interval > 0 && !running_timer_cancelled) {
      double next_due = key.first + timer.interval;
      double now = NowLocked();
      if (next_due <= now && !virtual_clock) {
        // Skip missed periods on the real clock.
        double missed = static_cast<double>(static_cast<long long>((now - key.first) / timer.interval));
        next_due = key.first + (missed + 1) * timer.interval;
      }
      AddTimerLocked(next_due, timer.interval, std::move(timer.work), timer.id, timer.target);
    }
    return true;
  }
};

MainLoop::MainLoop() : state_(new State) {}
MainLoop::~MainLoop() { delete state_; }

MainLoop& MainLoop::main() {
  // Never destroyed: worker threads may still post while the process exits.
  static MainLoop* loop = new MainLoop();
  return *loop;
}

void MainLoop::post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    state_->posted.push_back(std::move(work));
  }
  state_->cv.notify_all();
}

uint64_t MainLoop::postDelayed(double seconds, std::function<void()> work) {
  return postDelayed(seconds, std::move(work), nullptr);
}

uint64_t MainLoop::postDelayed(double seconds, std::function<void()> work, const void* target) {
  if (!(seconds > 0)) seconds = 0;  // also catches NaN
  uint64_t id;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    id = state_->AddTimerLocked(state_->NowLocked() + seconds, 0, std::move(work), 0, target);
  }
  state_->cv.notify_all();
  return id;
}

uint64_t MainLoop::scheduleRepeating(double interval, std::function<void()> work, const void* target) {
  if (!(interval >= 0.001)) interval = 0.001;
  uint64_t id;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    id = state_->AddTimerLocked(state_->NowLocked() + interval, interval, std::move(work), 0, target);
  }
  state_->cv.notify_all();
  return id;
}

void MainLoop::cancel(uint64_t id) {
  std::lock_guard<std::mutex> lock(state_->mu);
  if (id != 0 && id == state_->running_timer) state_->running_timer_cancelled = true;
  auto it = state_->timer_keys.find(id);
  if (it == state_->timer_keys.end()) return;
  state_->timers.erase(it->second);
  state_->timer_keys.erase(it);
}

void MainLoop::cancelAllForTarget(const void* target) {
  if (!target) return;
  std::vector<std::function<void()>> dropped;  // destroyed outside the lock
  std::lock_guard<std::mutex> lock(state_->mu);
  for (auto it = state_->timers.begin(); it != state_->timers.end();) {
    if (it->second.target == target) {
      state_->timer_keys.erase(it->second.id);
      dropped.push_back(std::move(it->second.work));
      it = state_->timers.erase(it);
    } else {
      ++it;
    }
  }
  if (state_->running_timer != 0 && state_->running_target == target) state_->running_timer_cancelled = true;
}

bool MainLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  BecomeMainThread();
  const double deadline = SteadySeconds() + (timeoutSeconds > 0 ? timeoutSeconds : 0);
  for (;;) {
    if (done && done()) return true;
    double limit;
    {
      std::lock_guard<std::mutex> lock(state_->mu);
      limit = state_->NowLocked();
    }
    if (state_->RunOne(limit)) continue;
    double real_now = SteadySeconds();
    if (real_now >= deadline) return done ? done() : false;
    std::unique_lock<std::mutex> lock(state_->mu);
    if (!state_->posted.empty()) continue;
    double wait = deadline - real_now;
    if (!state_->virtual_clock && !state_->timers.empty()) {
      double until_timer = state_->timers.begin()->first.first - real_now;
      if (until_timer < wait) wait = until_timer;
    }
    if (wait > 0.05) wait = 0.05;  // re-test done() now and then: it may watch other threads
    if (wait > 0) {
      state_->cv.wait_for(lock, std::chrono::duration<double>(wait));
    }
  }
}

void MainLoop::runUntilIdle() {
  BecomeMainThread();
  for (;;) {
    double limit;
    {
      std::lock_guard<std::mutex> lock(state_->mu);
      limit = state_->NowLocked();
    }
    if (!state_->RunOne(limit)) return;
  }
}

bool MainLoop::runUntilAdvancing(const std::function<bool()>& done, double timeoutSeconds, double settleSeconds) {
  if (!usesVirtualClock()) return runUntil(done, timeoutSeconds);
  BecomeMainThread();
  const double deadline = SteadySeconds() + (timeoutSeconds > 0 ? timeoutSeconds : 0);
  if (!(settleSeconds >= 0)) settleSeconds = 0;
  for (;;) {
    runUntilIdle();
    if (done && done()) return true;
    if (SteadySeconds() >= deadline) return done ? done() : false;
    bool posted;
    {
      std::unique_lock<std::mutex> lock(state_->mu);
      posted = state_->cv.wait_for(lock, std::chrono::duration<double>(settleSeconds),
                                   [this] { return !state_->posted.empty(); });
      if (!posted && state_->timers.empty()) {
        // Nothing to move the clock to: wait for work from other threads.
        state_->cv.wait_for(lock, std::chrono::duration<double>(0.05));
        continue;
      }
    }
    if (posted) continue;
    // Jump to the next timer and run it (and whatever is due with it).
    double next;
    {
      std::lock_guard<std::mutex> lock(state_->mu);
      if (state_->timers.empty()) continue;
      next = state_->timers.begin()->first.first;
    }
    state_->RunOne(next);
  }
}

void MainLoop::useVirtualClock(bool on) {
  std::lock_guard<std::mutex> lock(state_->mu);
  if (on == state_->virtual_clock) return;
  double old_now = state_->NowLocked();
  state_->virtual_clock = on;
  state_->virtual_now = 0;
  double new_now = state_->NowLocked();
  // Keep each timer's remaining delay.
  std::map<State::Key, State::Timer> moved;
  for (auto& [key, timer] : state_->timers) {
    State::Key k{key.first - old_now + new_now, key.second};
    state_->timer_keys[timer.id] = k;
    moved.emplace(k, std::move(timer));
  }
  state_->timers = std::move(moved);
}

bool MainLoop::usesVirtualClock() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->virtual_clock;
}

void MainLoop::advance(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
  bool is_virtual;
  double target;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    is_virtual = state_->virtual_clock;
    target = state_->NowLocked() + seconds;
  }
  if (!is_virtual) {
    runUntil([] { return false; }, seconds);
    return;
  }
  BecomeMainThread();
  while (state_->RunOne(target)) {
  }
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    if (state_->virtual_now < target) state_->virtual_now = target;
  }
  runUntilIdle();
}

double MainLoop::now() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->NowLocked();
}

size_t MainLoop::pendingTimerCount() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->timers.size();
}

void MainLoop::reset() {
  std::deque<std::function<void()>> posted;
  std::map<State::Key, State::Timer> timers;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    posted.swap(state_->posted);
    timers.swap(state_->timers);
    state_->timer_keys.clear();
  }
  // Destroyed outside the lock: captured objects may post in their destructors.
}

}  // namespace platform
