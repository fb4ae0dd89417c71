// The main run loop: one loop owned by the main thread that runs posted work,
// delayed calls and repeating timers in order. Work may be posted from any
// thread; it always runs on the thread that drives the loop.
//
// The main thread is the process's initial thread until a thread drives the
// loop with runUntil / runUntilIdle / advance; that thread then becomes it.
//
// Clock: by default the loop follows the steady clock. A test may switch to
// a virtual clock (useVirtualClock(true)); time then moves only by advance(),
// which runs the timers that fall due, in due order, on the calling thread.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// True when the calling thread is the main thread.
bool IsMainThread();

// Posts work to the main loop from any thread. Runs on the main thread, after
// the work already posted.
void RunOnMainThread(std::function<void()> work);

class MainLoop {
 public:
  // The process's one main loop.
  static MainLoop& main();

  // Appends work to the loop. Thread-safe.
  void post(std::function<void()> work);

  // Runs work once after `seconds` (clamped to >= 0). Returns an id for
  // cancel() (never 0). Calls due at the same time run in the order posted.
  uint64_t postDelayed(double seconds, std::function<void()> work);

  // A delayed call tied to `target` (any address naming its owner, such as a
  // screen), so that cancelAllForTarget can drop it with the others.
  uint64_t postDelayed(double seconds, std::function<void()> work, const void* target);

  // Cancels every pending delayed call and repeating timer tied to `target`.
  void cancelAllForTarget(const void* target);

  // Runs work every `interval` seconds (REQUIRES: interval > 0; smaller values
  // are raised to 1 ms) until cancelled. Returns an id for cancel().
  uint64_t scheduleRepeating(double interval, std::function<void()> work, const void* target = nullptr);

  // Cancels a delayed call or repeating timer; unknown ids are ignored. A
  // repeating timer may cancel itself from its own callback.
  void cancel(uint64_t id);

  // Drives the loop on the calling thread (which becomes the main thread)
  // until done() is true or `timeoutSeconds` of real time have passed.
  // Returns done(). done() is tested before each piece of work.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

  // Runs every piece of work that is ready now (posted work and timers due at
  // the current time, including work those post), then returns.
  void runUntilIdle();

  // Virtual clock for tests. Switching resets virtual time to 0; pending
  // timers keep their remaining delay.
  void useVirtualClock(bool on);
  bool usesVirtualClock() const;

  // Moves the virtual clock forward by `seconds`, running every timer that
  // falls due on the way at its own due time, in due order, plus the posted
  // work. With the real clock it runs the loop for that long.
  void advance(double seconds);

  // With the virtual clock: drives the loop until done(), moving the clock
  // straight to the next timer whenever nothing is ready and no work has
  // been posted for `settleSeconds` of real time (work from other threads
  // gets that long to arrive first). Gives up after `timeoutSeconds` of real
  // time. Returns done(). With the real clock it is runUntil.
  bool runUntilAdvancing(const std::function<bool()>& done, double timeoutSeconds, double settleSeconds = 0.02);

  // Seconds on the loop's clock (virtual or steady).
  double now() const;

  // Number of delayed calls and timers still pending (for tests).
  size_t pendingTimerCount() const;

  // Drops every pending piece of work and timer (for tests between cases).
  void reset();

  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

 private:
  MainLoop();
  ~MainLoop();
  struct State;
  State* state_;
};

}  // namespace platform
