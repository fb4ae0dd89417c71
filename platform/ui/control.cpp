/*
 * Turns a touch sequence into highlight changes and control events, and runs the actions
 * registered for them. A touch that begins on an enabled control starts tracking; the move, end
 * and cancel handlers do nothing without it, and the last two stop it. Each handler reaches the
 * actions through sendActionsForControlEvents, which matches its event bits against the mask of
 * each entry.
 */
#include "platform/ui/control.h"

namespace platform::ui {

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) highlighted_ = false;
  setNeedsDisplay();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

unsigned Control::state() const {
  unsigned s = kControlStateNormal;
  if (highlighted_) s |= kControlStateHighlighted;
  if (!enabled_) s |= kControlStateDisabled;
  if (selected_) s |= kControlStateSelected;
  return s;
}

void Control::addTarget(std::weak_ptr<void> target, Action action, unsigned events) {
  if (!action || events == 0) return;
  // The address is read before target is moved away; it is an identity for removeTarget to compare
  // and is not dereferenced.
  const void* key = target.lock().get();
  actions_.push_back({true, std::move(target), key, std::move(action), events});
}

void Control::addAction(Action action, unsigned events) {
  if (!action || events == 0) return;
  // The false flag keeps the empty weak pointer from counting as expired when events are sent.
  actions_.push_back({false, {}, nullptr, std::move(action), events});
}

void Control::removeTarget(const void* target, unsigned events) {
  for (auto it = actions_.begin(); it != actions_.end();) {
    if (target == nullptr || it->key == target) {
      // An entry for events 65 (touch down and up inside) keeps 1 after 64 is removed, and is
      // erased only when no bits remain.
      it->events &= ~events;
      if (it->events == 0) {
        it = actions_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

void Control::sendActionsForControlEvents(unsigned events) {
  auto keep = weak_from_this().lock();  // an action may remove this control
  // Looping over a copy lets an action add or remove entries without invalidating the iteration;
  // one removed meanwhile still runs in this pass.
  auto actions = actions_;
  for (auto& a : actions) {
    if (!(a.events & events)) continue;
    if (a.weak && a.target.expired()) continue;
    a.action(*this);
  }
}

bool Control::touchCountsInside(const Point& p) const {
  return RectContainsPoint(RectInset(bounds(), -70, -70), p);
}

void Control::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
  if (!enabled_ || touches.empty()) return;
  tracking_ = true;
  inside_ = true;
  setHighlighted(true);
  sendActionsForControlEvents(kControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event& /*event*/) {
  if (!tracking_ || touches.empty()) return;
  bool inside = touchCountsInside(touches.front()->locationInView(this));
  if (inside != inside_) {
    setHighlighted(inside);
    sendActionsForControlEvents(inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit);
  }
  inside_ = inside;
  sendActionsForControlEvents(inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside);
}

void Control::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
  if (!tracking_ || touches.empty()) return;
  tracking_ = false;
  bool inside = touchCountsInside(touches.front()->locationInView(this));
  setHighlighted(false);
  if (inside) {
    didTapInside();
    sendActionsForControlEvents(kControlEventTouchUpInside);
  } else {
    sendActionsForControlEvents(kControlEventTouchUpOutside);
  }
}

void Control::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(kControlEventTouchCancel);
}

}  // namespace platform::ui
