// Controls: views with a state (enabled, selected, highlighted) that track a
// touch and send actions for control events to their targets. Targets are
// held weakly: an action whose target is gone is skipped.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/view.h"

namespace platform::ui {

enum ControlState : unsigned {
  kControlStateNormal = 0,
  kControlStateHighlighted = 1u << 0,
  kControlStateDisabled = 1u << 1,
  kControlStateSelected = 1u << 2,
};

enum ControlEvents : unsigned {
  kControlEventTouchDown = 1u << 0,
  kControlEventTouchDownRepeat = 1u << 1,
  kControlEventTouchDragInside = 1u << 2,
  kControlEventTouchDragOutside = 1u << 3,
  kControlEventTouchDragEnter = 1u << 4,
  kControlEventTouchDragExit = 1u << 5,
  kControlEventTouchUpInside = 1u << 6,
  kControlEventTouchUpOutside = 1u << 7,
  kControlEventTouchCancel = 1u << 8,
  kControlEventValueChanged = 1u << 12,
  kControlEventEditingDidBegin = 1u << 16,
  kControlEventEditingChanged = 1u << 17,
  kControlEventEditingDidEnd = 1u << 18,
  kControlEventEditingDidEndOnExit = 1u << 19,
  kControlEventAllTouchEvents = 0x0FFFu,
  kControlEventAllEvents = 0xFFFFFFFFu,
};

enum class ContentHorizontalAlignment { kCenter, kLeft, kRight, kFill };
enum class ContentVerticalAlignment { kCenter, kTop, kBottom, kFill };

class Control : public View {
 public:
  using Action = std::function<void(Control&)>;
  explicit Control(const Rect& frame = {}) : View(frame) {}
  std::string className() const override { return "Control"; }

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  // The state bits (highlighted, disabled, selected).
  unsigned state() const;
  bool isTracking() const { return tracking_; }

  ContentHorizontalAlignment contentHorizontalAlignment = ContentHorizontalAlignment::kCenter;
  ContentVerticalAlignment contentVerticalAlignment = ContentVerticalAlignment::kCenter;

  // An action for `events`, run while `target` lives.
  void addTarget(std::weak_ptr<void> target, Action action, unsigned events);
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(Control&), unsigned events) {
    std::weak_ptr<T> weak = target;
    addTarget(std::weak_ptr<void>(target), [weak, method](Control& c) {
      if (auto t = weak.lock()) ((*t).*method)(c);
    }, events);
  }
  // An action for `events` with no target (held as long as the control).
  void addAction(Action action, unsigned events);
  // Removes the actions of `target` (nullptr: every action) for `events`.
  void removeTarget(const void* target, unsigned events);
  size_t actionCount() const { return actions_.size(); }
  // Runs the actions registered for any of `events`, in the order added.
  void sendActionsForControlEvents(unsigned events);

  bool isControl() const override { return true; }
  bool isShownDisabled() const override { return !enabled_; }
  bool isShownSelected() const override { return selected_; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  // Called after a touch ends inside (before the up-inside actions).
  virtual void didTapInside() {}
  // Whether a touch at `p` (bounds space) still counts as inside: the
  // bounds grown by 70 points, as the phone allows a finger to stray.
  virtual bool touchCountsInside(const Point& p) const;

 private:
  struct Entry {
    bool weak;
    std::weak_ptr<void> target;
    const void* key;
    Action action;
    unsigned events;
  };
  std::vector<Entry> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool inside_ = false;
};

}  // namespace platform::ui
