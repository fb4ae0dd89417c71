/*
 * Checks the shared notification center: handlers added under a name run in the order they were
 * added when that name is posted, can be removed while a post is running, and go away with the
 * token that holds them. The tests all use the one default center, so each takes its observers out
 * again, through an ObserverToken scope or by id.
 */
#include "platform/foundation/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(NotificationCenterTest, ObserversOfTheNameReceiveTheUserInfoInOrder) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  std::vector<std::string> calls;
  ObserverToken a(center.addObserver("DeleteCard", [&](const Notification& n) {
    calls.push_back("a:" + n.userInfo.at("Card").description());
  }));
  ObserverToken b(center.addObserver("DeleteCard", [&](const Notification&) { calls.push_back("b"); }));
  ObserverToken other(center.addObserver("Other", [&](const Notification&) { calls.push_back("other"); }));
  center.postNotification("DeleteCard", {}, {{"Card", Value("12")}});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:12", "b"}));
}

TEST(NotificationCenterTest, RemovedObserversAreNotCalledEvenMidPost) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // The center outlives the test, so the final count is compared with this one rather than with
  // zero.
  size_t before = center.observerCount();
  int second_calls = 0;
  // Captured by reference in the first handler, so it must exist before that handler is added and
  // hold the real id before the post.
  uint64_t second = 0;
  uint64_t first = center.addObserver("N", [&](const Notification&) { center.removeObserver(second); });
  second = center.addObserver("N", [&](const Notification&) { ++second_calls; });
  center.postNotification("N");
  EXPECT_EQ(second_calls, 0);
  center.removeObserver(first);
  center.removeObserver(12345678);  // unknown: ignored
  EXPECT_EQ(center.observerCount(), before);
}

TEST(NotificationCenterTest, TokenRemovesItsObserverWhenDropped) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  int calls = 0;
  {
    ObserverToken token(center.addObserver("Scoped", [&](const Notification&) { ++calls; }));
    center.postNotification("Scoped");
  }
  center.postNotification("Scoped");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
