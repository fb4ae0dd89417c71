/*
 * Drives the target from one repeating main-loop timer, which a change of pause or interval
 * cancels and schedules afresh, so the new state counts from that moment.
 */
#include "platform/media/display_link.h"

#include <algorithm>

#include "platform/foundation/main_loop.h"

namespace platform {

std::shared_ptr<DisplayLink> DisplayLink::displayLinkWithTarget(std::function<void(DisplayLink&)> target) {
  std::shared_ptr<DisplayLink> link(new DisplayLink());
  link->target_ = std::move(target);
  return link;
}

DisplayLink::~DisplayLink() { Unschedule(); }

void DisplayLink::addToMainLoop() {
  if (!valid_ || added_) return;
  added_ = true;
  Schedule();
}

void DisplayLink::invalidate() {
  valid_ = false;
  Unschedule();
}

void DisplayLink::setPaused(bool paused) {
  paused_ = paused;
  Unschedule();
  Schedule();
}

void DisplayLink::setFrameInterval(int interval) {
  frameInterval_ = std::max(1, interval);
  Unschedule();
  Schedule();
}

void DisplayLink::Schedule() {
  // A link that is not added, is paused or already has a timer is left alone, so the setters can
  // call this unconditionally.
  if (!valid_ || !added_ || paused_ || timer_) return;
  // An interval of 2 gives 2/60 s, or 30 calls a second. The weak capture keeps the timer from
  // owning the link.
  timer_ = MainLoop::main().scheduleRepeating(frameInterval_ * kFrameDuration, [weak = weak_from_this()] {
    const auto self = weak.lock();
    if (!self || !self->valid_) return;
    self->timestamp_ = MainLoop::main().now();
    if (self->target_) self->target_(*self);
  });
}

void DisplayLink::Unschedule() {
  if (timer_) MainLoop::main().cancel(timer_);
  timer_ = 0;
}

}  // namespace platform
