// The notification centre.
//
//   NotificationCenter::defaultCenter, addObserver, removeObserver,
//   postNotification, observerCount; ObserverToken
//
// Notes:
//  1. Observers are called outside the lock, so an observer may post,
//     add or remove observers.
//  2. Each observer is checked again just before it is called, so one
//     removed by an earlier observer of the same post is skipped.
#include "platform/foundation/notification_center.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

struct NotificationCenter::Entry {
  std::string name;
  Observer observer;
};

struct NotificationCenter::State {
  mutable std::mutex mu;
  uint64_t next = 1;
  std::map<uint64_t, std::shared_ptr<Entry>> entries;  // token order = registration order
};

NotificationCenter::State& NotificationCenter::state() const {
  static State* s = new State();
  return *s;
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter();
  return *center;
}

uint64_t NotificationCenter::addObserver(const std::string& name, Observer observer) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  uint64_t token = s.next++;
  s.entries[token] = std::make_shared<Entry>(Entry{name, std::move(observer)});
  return token;
}

void NotificationCenter::removeObserver(uint64_t token) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  s.entries.erase(token);
}

void NotificationCenter::postNotification(const Notification& notification) {
  State& s = state();
  std::vector<std::pair<uint64_t, std::shared_ptr<Entry>>> targets;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    for (const auto& [token, entry] : s.entries) {
      if (entry->name.empty() || entry->name == notification.name) targets.emplace_back(token, entry);
    }
  }
  for (const auto& [token, entry] : targets) {
    {
      std::lock_guard<std::mutex> lock(s.mu);
      if (s.entries.find(token) == s.entries.end()) continue;
    }
    if (entry->observer) entry->observer(notification);
  }
}

void NotificationCenter::postNotification(const std::string& name, std::any object, ValueDictionary userInfo) {
  postNotification(Notification{name, std::move(object), std::move(userInfo)});
}

size_t NotificationCenter::observerCount() const {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.entries.size();
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
  if (this != &other) {
    if (token_) NotificationCenter::defaultCenter().removeObserver(token_);
    token_ = other.token_;
    other.token_ = 0;
  }
  return *this;
}

ObserverToken::~ObserverToken() {
  if (token_) NotificationCenter::defaultCenter().removeObserver(token_);
}

}  // namespace platform
