// A scripted stand-in for the engine: given corners, slots, images and
// failures; it records its calls and can hold any call until released.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/recognition_engine.h"
#include "platform/foundation/worker_thread.h"

namespace kittest {

// One recognized field as the engine would report it. The default 2 x 3 size gives a field image
// of six pixels.
struct ScriptedSlot {
  int code = 0;
  std::u16string text;
  int rows = 2;
  int cols = 3;
};

// The run calls in from its own threads while the test asks from the main one, so the mutex guards
// the holds and the records. The script fields are read without it and must not change during a
// run.
class ScriptedEngine : public kit::recognitionEngine {
 public:
  // --- The script (set before the run).
  bool cornersFound = true;
  // Four x, y pairs in the order top left, top right, bottom right, bottom left, in pixels of the
  // 960 x 720 preview.
  engine::cardCornerPoints corners{{100, 80, 860, 80, 860, 600, 100, 600}};
  bool enhanceSucceeds = true;
  int initResult = 1;
  int recognizeResult = -1;  // -1: the number of slots
  std::vector<ScriptedSlot> slots;
  int orientation = 0;
  std::string throwIn;       // a call name that throws

  // --- Holding: a held call waits in place until released.
  void hold(const std::string& call) {
    // The name must be spelled as the method passes it to enter(). TextOrientation() does not go
    // through enter(), so it can't be held, recorded or made to throw.
    std::lock_guard lock(mutex_);
    held_.insert(call);
  }
  void release(const std::string& call) {
    std::lock_guard lock(mutex_);
    // Releasing a name that is not held does nothing, which lets the fixture release every call at
    // the end.
    held_.erase(call);
    changed_.notify_all();
  }
  // Whether a call is waiting in a hold.
  bool waiting(const std::string& call) {
    std::lock_guard lock(mutex_);
    // A call that is not held adds and removes its entry under one lock, so it is not seen here. A
    // released call may still be seen until its thread wakes.
    return waiting_.count(call) > 0;
  }

  // --- What happened.
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  int count(const std::string& call) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& c : calls_) n += c == call;
    return n;
  }
  double initPriority() {
    std::lock_guard lock(mutex_);
    return initPriority_;
  }

  int DetectCardCorners(const uint8_t*, int* rows, int* cols, engine::cardCornerPoints* out) override {
    enter("DetectCardCorners");
    // A wrong size gives 0 and missing corners give -1; in both cases the output is left as it
    // was.
    if (*rows != 720 || *cols != 960) return 0;
    if (!cornersFound) return -1;
    *out = corners;
    return 1;
  }
  int EnhanceCardImage(uint8_t* image, int rows, int cols, const engine::cardCornerPoints*) override {
    enter("EnhanceCardImage");
    if (!enhanceSucceeds) return -1;
    for (int i = 0; i < rows * cols * 3; ++i) image[i] = static_cast<uint8_t>(i % 7);
    return 1;
  }
  int EngineInit() override {
    {
      // This lock must end with its block: enter() takes the same mutex, which is not recursive,
      // and would deadlock.
      std::lock_guard lock(mutex_);
      initPriority_ = platform::WorkerThread::CurrentPriority();
    }
    enter("EngineInit");
    return initResult;
  }
  int EngineRecognize(uint8_t*, int rows, int cols) override {
    enter("EngineRecognize");
    if (rows != 1536 || cols != 2048) return 0;
    return recognizeResult >= 0 ? recognizeResult : static_cast<int>(slots.size());
  }
  std::u16string EngineGetFieldText(int i) override {
    enter("EngineGetFieldText");
    return slot(i).text;
  }
  int EngineGetFieldType(int i) override {
    enter("EngineGetFieldType");
    return slot(i).code;
  }
  kit::FieldImage EngineGetFieldImage(int i) override {
    enter("EngineGetFieldImage");
    const ScriptedSlot& s = slot(i);
    kit::FieldImage image{s.rows, s.cols, {}};
    // The values tell slots and pixels apart: slot 1 at 2 x 3 holds 10 to 15.
    for (int k = 0; k < s.rows * s.cols; ++k) image.pixels.push_back(static_cast<uint8_t>(10 * i + k));
    return image;
  }
  void EngineRelease() override { enter("EngineRelease"); }
  int TextOrientation() override { return orientation; }

 private:
  const ScriptedSlot& slot(int i) const {
    // Stands for an index outside the slots, for example when recognizeResult is larger than their
    // number. Its code -1 is no field key.
    static const ScriptedSlot none{-1, u"", 0, 0};
    return i >= 0 && i < static_cast<int>(slots.size()) ? slots[i] : none;
  }
  void enter(const std::string& call) {
    std::unique_lock lock(mutex_);
    calls_.push_back(call);
    waiting_.insert(call);
    // The wait gives up the mutex, so release() and waiting() can get in while the call is held.
    changed_.wait(lock, [&] { return held_.count(call) == 0; });
    // Erasing by iterator removes one entry; erasing by name would also drop another thread
    // waiting in the same call.
    waiting_.erase(waiting_.find(call));
    // The throw comes after the hold, so a test can choose the moment of the failure.
    if (call == throwIn) throw std::runtime_error("scripted failure in " + call);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> held_;
  std::multiset<std::string> waiting_;
  std::vector<std::string> calls_;
  double initPriority_ = -1;
};

}  // namespace kittest
