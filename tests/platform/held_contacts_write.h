// Holds the address book's saves at its test hook: a save started after
// Hold() waits there until Release(), so a test can look at what shows while
// a write runs.
#pragma once

#include <future>
#include <memory>

#include "platform/contacts/address_book.h"

namespace testsupport {

class HeldContactsWrite {
 public:
  HeldContactsWrite() : state_(std::make_shared<State>()) { state_->released = state_->release.get_future().share(); }
  ~HeldContactsWrite() { Release(); }

  void Hold() {
    platform::AddressBook::SetSaveHookForTesting([state = state_] {
      std::call_once(state->once, [&] { state->entered.set_value(); });
      state->released.wait();
      return true;
    });
  }
  // Returns once a save has reached the hook.
  void WaitUntilEntered() { state_->entered.get_future().wait(); }
  void Release() {
    std::call_once(state_->releaseOnce, [&] { state_->release.set_value(); });
  }

 private:
  struct State {
    std::once_flag once, releaseOnce;
    std::promise<void> entered, release;
    std::shared_future<void> released;
  };
  std::shared_ptr<State> state_;
};

}  // namespace testsupport
