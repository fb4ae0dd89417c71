// Gesture recognisers: tap (any number of taps), long press, pan and pinch.
//
// A recogniser attached to a view sees the touches that hit the view or its
// subviews (a control's own taps and presses stay with the control). Its
// actions run on recognition; targets are held weakly and an action whose
// target is gone is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/ui/touch.h"

namespace platform::ui {

class View;

enum class GestureState { kPossible, kBegan, kChanged, kEnded, kCancelled, kFailed };

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;
  virtual ~GestureRecognizer();

  // An action with no target: runs while the recogniser lives.
  void addAction(Action action);
  // An action tied to `target`, skipped once the target is gone.
  void addTarget(std::weak_ptr<void> target, Action action);
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(GestureRecognizer&)) {
    std::weak_ptr<T> weak = target;
    addTarget(std::weak_ptr<void>(target), [weak, method](GestureRecognizer& g) {
      if (auto t = weak.lock()) ((*t).*method)(g);
    });
  }

  GestureState state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool cancelsTouchesInView = true;
  std::shared_ptr<View> view() const { return view_.lock(); }
  // The centroid of the touches in `view`'s space (nullptr: window's).
  Point locationInView(const View* view) const;
  size_t numberOfTouches() const { return touches_.size(); }

  // Called by the touch dispatch.
  virtual void touchesBegan(const TouchSet& touches) = 0;
  virtual void touchesMoved(const TouchSet& touches) = 0;
  virtual void touchesEnded(const TouchSet& touches) = 0;
  virtual void touchesCancelled(const TouchSet& touches);
  // Back to Possible for the next touch sequence.
  virtual void reset();
  void setView(const std::shared_ptr<View>& view) { view_ = view; }
  // True when the recogniser recognised during the current touch sequence.
  bool recognizedInSequence() const { return recognizedInSequence_; }
  // How many times it has recognised (began or ended) so far.
  uint64_t recognitionCount() const { return recognitions_; }

  // Holds this recogniser's recognition back until `other` has failed: when
  // `other` does not recognise within `seconds` (a double tap's wait by
  // default), the actions run then; when it does, they never run. Held weakly.
  void requireToFail(const std::shared_ptr<GestureRecognizer>& other, double seconds = 0.35);

 protected:
  void setState(GestureState state);  // runs the actions for Began, Changed, Ended
  void rememberTouches(const TouchSet& touches);
  std::vector<Touch> touches_;

 private:
  struct Target {
    bool weak = false;
    std::weak_ptr<void> target;
    Action action;
  };
  std::vector<Target> targets_;
  std::weak_ptr<View> view_;
  GestureState state_ = GestureState::kPossible;
  bool enabled_ = true;
  bool recognizedInSequence_ = false;
  uint64_t recognitions_ = 0;
  std::weak_ptr<GestureRecognizer> mustFail_;
  double mustFailWait_ = 0.35;
  void runActions();
};

// Recognises `numberOfTapsRequired` taps, each within 0.35 s of the last
// and 45 points of the first.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  int numberOfTapsRequired = 1;
  int numberOfTouchesRequired = 1;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  int taps_ = 0;
  double lastTapTime_ = -1;
  Point firstPoint_;
  bool moved_ = false;
};

// Begins once a touch has been held `minimumPressDuration` seconds without
// moving more than `allowableMovement` points.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  ~LongPressGestureRecognizer() override;
  double minimumPressDuration = 0.5;
  double allowableMovement = 10;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  uint64_t timer_ = 0;
  Point start_;
};

// Begins after 10 points of movement; translation and velocity in a view's space.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  size_t minimumNumberOfTouches = 1;
  size_t maximumNumberOfTouches = 10;
  Point translationInView(const View* view) const;
  void setTranslation(const Point& translation, const View* view);
  Point velocityInView(const View* view) const;  // points a second
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  Point start_;     // window space
  Point last_;
  double lastTime_ = 0;
  Point velocity_;  // window space
};

// Two touches; scale is the distance between them over the first distance.
class PinchGestureRecognizer : public GestureRecognizer {
 public:
  double scale = 1;
  double velocity = 0;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  double startDistance_ = 0;
};

}  // namespace platform::ui
