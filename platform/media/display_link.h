// A display link: calls its target once per screen frame, 60 frames a second
// of the main loop's clock (virtual in tests), on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
 public:
  static constexpr double kFrameDuration = 1.0 / 60;

  // A link that calls `target` with itself each frame once added to the loop.
  static std::shared_ptr<DisplayLink> displayLinkWithTarget(std::function<void(DisplayLink&)> target);
  ~DisplayLink();

  // Starts the calls on the main loop; nothing after invalidate().
  void addToMainLoop();
  // Stops the calls for good (also from inside the target).
  void invalidate();
  bool isValid() const { return valid_; }

  bool isPaused() const { return paused_; }
  void setPaused(bool paused);

  // Frames between calls (at least 1).
  int frameInterval() const { return frameInterval_; }
  void setFrameInterval(int interval);

  // The length of one frame, and the main-loop time of the last call.
  double duration() const { return kFrameDuration; }
  double timestamp() const { return timestamp_; }

 private:
  DisplayLink() = default;
  void Schedule();
  void Unschedule();

  std::function<void(DisplayLink&)> target_;
  uint64_t timer_ = 0;
  bool added_ = false;
  bool valid_ = true;
  bool paused_ = false;
  int frameInterval_ = 1;
  double timestamp_ = 0;
};

}  // namespace platform
