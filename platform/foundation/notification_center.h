// The notification centre: observers register for a name; posting a
// notification calls every observer of that name, on the posting thread, in
// the order they registered, before post() returns.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/foundation/value.h"

namespace platform {

struct Notification {
  std::string name;
  std::any object;           // the sender, empty when none
  ValueDictionary userInfo;  // empty when none
};

class NotificationCenter {
 public:
  using Observer = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // Registers `observer` for `name` (an empty name: every notification).
  // Returns a token for removeObserver (never 0).
  uint64_t addObserver(const std::string& name, Observer observer);

  // Removes one registration; unknown tokens are ignored. Safe from inside
  // an observer: a removed observer is not called afterwards.
  void removeObserver(uint64_t token);

  void postNotification(const Notification& notification);
  void postNotification(const std::string& name, std::any object = {}, ValueDictionary userInfo = {});

  size_t observerCount() const;

 private:
  NotificationCenter() = default;
  struct Entry;
  struct State;
  State& state() const;
};

// Removes its observer when it goes out of scope.
class ObserverToken {
 public:
  ObserverToken() = default;
  explicit ObserverToken(uint64_t token) : token_(token) {}
  ObserverToken(ObserverToken&& other) noexcept : token_(other.token_) { other.token_ = 0; }
  ObserverToken& operator=(ObserverToken&& other) noexcept;
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;
  ~ObserverToken();
  uint64_t get() const { return token_; }

 private:
  uint64_t token_ = 0;
};

}  // namespace platform
