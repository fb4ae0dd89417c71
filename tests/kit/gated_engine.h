// The real engine (or any other) behind gates: a test closes a gate on a
// call by name and the call waits there until the gate opens again.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "kit/recognition_engine.h"

namespace kittest {

// Wraps another recognition engine and lets a test stop chosen calls on their way in. Three
// overrides pass through gate() with their own name before they forward to the inner engine; the
// others forward straight away. A test calls hold() before the call starts, polls waiting() until
// the calling thread has arrived, then lets it go with release() or releaseAll(). One mutex guards
// both name sets, and it is free again before the inner engine runs.
class GatedEngine : public kit::recognitionEngine {
 public:
  explicit GatedEngine(std::shared_ptr<kit::recognitionEngine> inner) : inner_(std::move(inner)) {}

  void hold(const std::string& call) {
    std::lock_guard lock(mutex_);
    held_.insert(call);
  }
  void release(const std::string& call) {
    std::lock_guard lock(mutex_);
    held_.erase(call);
    changed_.notify_all();
  }
  void releaseAll() {
    std::lock_guard lock(mutex_);
    held_.clear();
    changed_.notify_all();
  }
  // Whether a call waits at its gate.
  bool waiting(const std::string& call) {
    std::lock_guard lock(mutex_);
    return waiting_.count(call) > 0;
  }

  int DetectCardCorners(const uint8_t* preview, int* rows, int* cols, engine::cardCornerPoints* corners) override {
    gate("DetectCardCorners");
    return inner_->DetectCardCorners(preview, rows, cols, corners);
  }
  int EnhanceCardImage(uint8_t* image, int rows, int cols, const engine::cardCornerPoints* corners) override {
    gate("EnhanceCardImage");
    return inner_->EnhanceCardImage(image, rows, cols, corners);
  }
  // Not gated, like the field getters below, so holding this name stops nothing.
  int EngineInit() override { return inner_->EngineInit(); }
  int EngineRecognize(uint8_t* gray, int rows, int cols) override {
    gate("EngineRecognize");
    return inner_->EngineRecognize(gray, rows, cols);
  }
  std::u16string EngineGetFieldText(int i) override { return inner_->EngineGetFieldText(i); }
  int EngineGetFieldType(int i) override { return inner_->EngineGetFieldType(i); }
  kit::FieldImage EngineGetFieldImage(int i) override { return inner_->EngineGetFieldImage(i); }
  void EngineRelease() override { inner_->EngineRelease(); }
  int TextOrientation() override { return inner_->TextOrientation(); }

 private:
  void gate(const std::string& call) {
    std::unique_lock lock(mutex_);
    // If the gate is open, the lock is kept from this insert to the erase, so waiting() sees only
    // calls that really block.
    waiting_.insert(call);
    // Waiting gives up the mutex, which lets the test call waiting() and release(). The condition
    // is checked again after each wake, so releasing another name leaves this call blocked.
    changed_.wait(lock, [&] { return held_.count(call) == 0; });
    waiting_.erase(call);
  }

  std::shared_ptr<kit::recognitionEngine> inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> held_;
  std::set<std::string> waiting_;
};

}  // namespace kittest
