/*
 * Tests the main loop's queue, its delayed and repeating calls, cancelling, and waiting for a
 * condition. All but the last test use a virtual clock, so delays of many seconds pass at once and
 * the order of calls is exact. The loop is a single shared object, and callbacks capture the
 * tests' locals by reference, so they have to run or be cancelled before a test returns.
 */
#include "platform/foundation/main_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/virtual_clock_fixture.h"

namespace platform {
namespace {

using MainLoopTest = testsupport::VirtualClockTest;

TEST_F(MainLoopTest, WorkPostedFromAWorkerRunsOnTheMainThread) {
  std::atomic<bool> ran{false};
  bool on_main = false;
  std::thread worker([&] {
    EXPECT_FALSE(IsMainThread());
    RunOnMainThread([&] {
      on_main = IsMainThread();
      ran = true;
    });
  });
  // The posted work runs only while this thread runs the loop, so the wait has to come before the
  // join.
  EXPECT_TRUE(MainLoop::main().runUntil([&] { return ran.load(); }, 10));
  worker.join();
  EXPECT_TRUE(on_main);
}

TEST_F(MainLoopTest, DelayedCallsRunInDueOrderOnTheVirtualClock) {
  std::vector<std::string> order;
  MainLoop& loop = MainLoop::main();
  loop.postDelayed(0.3, [&] { order.push_back("c@" + std::to_string(loop.now())); });
  loop.postDelayed(0.1, [&] { order.push_back("a"); });
  loop.postDelayed(0.1, [&] { order.push_back("b"); });  // same time: in posting order
  loop.post([&] { order.push_back("posted"); });
  loop.runUntilIdle();
  // Running until idle does not move the virtual clock, so only the undelayed call has run,
  // although it was posted last.
  EXPECT_EQ(order, (std::vector<std::string>{"posted"}));
  loop.advance(0.2);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "a", "b"}));
  loop.advance(0.2);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[3].substr(0, 5), "c@0.3");
}

TEST_F(MainLoopTest, CancelledCallNeverRuns) {
  bool ran = false;
  uint64_t id = MainLoop::main().postDelayed(1, [&] { ran = true; });
  MainLoop::main().cancel(id);
  MainLoop::main().cancel(id);      // twice is harmless
  MainLoop::main().cancel(999999);  // unknown id is ignored
  MainLoop::main().advance(5);
  EXPECT_FALSE(ran);
  EXPECT_EQ(MainLoop::main().pendingTimerCount(), 0u);
}

TEST_F(MainLoopTest, RepeatingTimerFiresEachPeriodUntilItCancelsItself) {
  int fired = 0;
  // The callback captures this by reference because the id is known only after scheduling returns.
  // Captured by value, it would still be 0.
  uint64_t id = 0;
  id = MainLoop::main().scheduleRepeating(0.1, [&] {
    if (++fired == 3) MainLoop::main().cancel(id);
  });
  // The timer fires at 0.1 and 0.2 here. The third firing, at 0.3, cancels the timer from inside
  // its own callback, and the remaining time adds none.
  MainLoop::main().advance(0.25);
  EXPECT_EQ(fired, 2);
  MainLoop::main().advance(1.0);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(MainLoop::main().pendingTimerCount(), 0u);
}

TEST_F(MainLoopTest, CancellingATargetDropsOnlyItsCallsAndTimers) {
  // Only the addresses of these two matter: they serve as the targets that calls are grouped by.
  int screen = 0, other = 0;
  std::vector<std::string> ran;
  MainLoop& loop = MainLoop::main();
  loop.postDelayed(0.5, [&] { ran.push_back("screen"); }, &screen);
  loop.scheduleRepeating(0.1, [&] { ran.push_back("screen-timer"); }, &screen);
  loop.postDelayed(0.5, [&] { ran.push_back("other"); }, &other);
  loop.cancelAllForTarget(&screen);
  loop.advance(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"other"}));
}

TEST_F(MainLoopTest, RunUntilAdvancingJumpsTheClockToTheNextTimer) {
  MainLoop& loop = MainLoop::main();
  std::atomic<bool> worker_done{false};
  bool finished = false;
  // A worker reports back; the main thread then waits 18 virtual seconds.
  std::thread worker([&] {
    RunOnMainThread([&] {
      worker_done = true;
      // The timer is set from work a worker posted, so the loop may have no timer to jump to when
      // the wait begins and must also take in work from other threads.
      loop.postDelayed(18, [&] { finished = true; });
    });
  });
  EXPECT_TRUE(loop.runUntilAdvancing([&] { return finished; }, 30));
  worker.join();
  EXPECT_TRUE(worker_done);
  EXPECT_GE(loop.now(), 18);
}

TEST_F(MainLoopTest, WorkMayPostMoreWork) {
  std::vector<int> order;
  // The first call queues 3 behind the 2 that is already waiting. A delay of 0 is due at once, so
  // 4 still runs in the same runUntilIdle, after the posted work.
  MainLoop::main().post([&] {
    order.push_back(1);
    MainLoop::main().post([&] { order.push_back(3); });
    MainLoop::main().postDelayed(0, [&] { order.push_back(4); });
  });
  MainLoop::main().post([&] { order.push_back(2); });
  MainLoop::main().runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(MainLoopTest, RunUntilGivesUpAfterItsTimeout) {
  EXPECT_FALSE(MainLoop::main().runUntil([] { return false; }, 0.01));
}

TEST(MainLoopRealClockTest, DelayedCallRunsOnTheRealClock) {
  // There is no fixture here, so the test clears the loop and picks the real clock itself,
  // whatever ran before it.
  MainLoop::main().reset();
  MainLoop::main().useVirtualClock(false);
  bool ran = false;
  MainLoop::main().postDelayed(0.01, [&] { ran = true; });
  EXPECT_TRUE(MainLoop::main().runUntil([&] { return ran; }, 10));
}

}  // namespace
}  // namespace platform
