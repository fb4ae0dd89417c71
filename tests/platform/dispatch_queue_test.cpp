/*
 * Checks how work moves between threads: serial queues, global queues that hand results to the
 * main loop, and named worker threads. The tests wait with waitIdle, sync, runUntil, join or the
 * queue's destruction before they read what the work wrote. Those waits are what allow plain
 * variables to be shared in several tests.
 */
#include "platform/foundation/dispatch_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/foundation/main_loop.h"
#include "platform/foundation/worker_thread.h"

namespace platform {
namespace {

TEST(DispatchQueueTest, SerialQueueRunsWorkInOrderOnItsOwnThread) {
  auto queue = DispatchQueue::CreateSerial("VideoDataOutputQueue");
  std::vector<int> order;
  std::vector<std::string> labels;
  for (int i = 0; i < 50; ++i) {
    // i is copied because the loop moves on before the work runs; the vectors are captured by
    // reference and must outlive it.
    queue->async([&, i] {
      order.push_back(i);  // one at a time: no lock needed on a serial queue
      labels.push_back(DispatchQueue::CurrentLabel());
    });
  }
  ASSERT_TRUE(queue->waitIdle(30));
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(labels.front(), "VideoDataOutputQueue");
  EXPECT_EQ(DispatchQueue::CurrentLabel(), "");
}

TEST(DispatchQueueTest, SyncWaitsAndSyncFromItsOwnWorkDoesNotDeadlock) {
  auto queue = DispatchQueue::CreateSerial("q");
  int value = 0;
  queue->sync([&] {
    value = 1;
    // The inner call comes from the queue's own thread, so waiting for a later turn would block
    // forever; it has to run at once.
    queue->sync([&] { value = 2; });
  });
  EXPECT_EQ(value, 2);
}

TEST(DispatchQueueTest, GlobalQueuesHandResultsBackToTheMainThread) {
  MainLoop::main().reset();
  std::atomic<int> arrived{0};
  std::atomic<int> on_main{0};
  for (QueuePriority p : {QueuePriority::kDefault, QueuePriority::kLow}) {
    DispatchQueue::Global(p).async([&] {
      bool worker_is_main = IsMainThread();
      // worker_is_main is copied because the worker's lambda may have returned by the time this
      // block runs.
      RunOnMainThread([&, worker_is_main] {
        if (IsMainThread() && !worker_is_main) ++on_main;
        ++arrived;
      });
    });
  }
  // This thread has to run the main loop itself for the handed-over blocks to execute; waiting on
  // the counter alone would not do it.
  EXPECT_TRUE(MainLoop::main().runUntil([&] { return arrived == 2; }, 30));
  EXPECT_EQ(on_main, 2);
}

TEST(DispatchQueueTest, DroppingASerialQueueFinishesItsWork) {
  std::atomic<int> ran{0};
  {
    auto queue = DispatchQueue::CreateSerial("drop");
    for (int i = 0; i < 10; ++i) queue->async([&] { ++ran; });
  }
  // Read without any wait: leaving the scope above must already have finished the ten increments.
  EXPECT_EQ(ran, 10);
}

TEST(WorkerThreadTest, RunsWithItsPriorityAndCanBeJoined) {
  double seen = -1;
  std::string name;
  auto thread = WorkerThread::Start("recognizer", 0.3, [&] {
    seen = WorkerThread::CurrentPriority();
    name = WorkerThread::CurrentName();
  });
  thread->join();
  EXPECT_TRUE(thread->finished());
  EXPECT_DOUBLE_EQ(seen, 0.3);
  EXPECT_EQ(name, "recognizer");
  // The priority given to the worker must not change that of the calling thread.
  EXPECT_DOUBLE_EQ(WorkerThread::CurrentPriority(), 0.5);
}

TEST(WorkerThreadTest, AnExceptionInTheWorkDoesNotEndTheProcess) {
  // An exception that escapes a std::thread function calls std::terminate, so the wrapper has to
  // catch it.
  DetachNewThread([] { throw std::runtime_error("boom"); });
  EXPECT_TRUE(WorkerThread::WaitForAll(30));
}

}  // namespace
}  // namespace platform
