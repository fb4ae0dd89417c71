/*
 * Recognises taps, long presses, pans and pinches from touches in window space. The began, moved
 * and ended handlers merge touches into touches_ through rememberTouches, measure centroids or
 * distances, and report progress through setState, which counts recognitions and runs the actions,
 * at once or after a wait on another recogniser. Actions read location, translation or scale back
 * from the recogniser, so these must be in place before setState is called. A recogniser needs a
 * shared_ptr owner, since runActions calls shared_from_this.
 */
#include "platform/ui/gesture.h"

#include <cmath>

#include "platform/foundation/main_loop.h"
#include "platform/ui/view.h"

namespace platform::ui {

namespace {

Point Centroid(const std::vector<Touch>& touches) {
  Point c;
  if (touches.empty()) return c;
  for (const Touch& t : touches) c.x += t.locationInWindow.x, c.y += t.locationInWindow.y;
  return {c.x / touches.size(), c.y / touches.size()};
}

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A window-space vector in `view`'s space (its linear part only).
Point VectorInView(const Point& v, const View* view) {
  if (!view) return v;
  // Converting both the origin and the vector and subtracting cancels the view's offset: in an
  // unscaled view at (100, 50), (10, 0) gives (-90, -50) minus (-100, -50), again (10, 0).
  Point a = view->convertPointFrom({0, 0}, nullptr);
  Point b = view->convertPointFrom(v, nullptr);
  return {b.x - a.x, b.y - a.y};
}

}  // namespace

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addAction(Action action) {
  if (action) targets_.push_back({false, {}, std::move(action)});
}

void GestureRecognizer::addTarget(std::weak_ptr<void> target, Action action) {
  if (action) targets_.push_back({true, std::move(target), std::move(action)});
}

Point GestureRecognizer::locationInView(const View* view) const {
  Point c = Centroid(touches_);
  return view ? view->convertPointFrom(c, nullptr) : c;
}

void GestureRecognizer::touchesCancelled(const TouchSet& /*touches*/) {
  if (state_ == GestureState::kBegan || state_ == GestureState::kChanged) setState(GestureState::kCancelled);
}

void GestureRecognizer::reset() {
  // recognitions_ keeps its value here, because the delayed callback in setState compares it
  // across sequences.
  state_ = GestureState::kPossible;
  recognizedInSequence_ = false;
  touches_.clear();
}

void GestureRecognizer::requireToFail(const std::shared_ptr<GestureRecognizer>& other, double seconds) {
  mustFail_ = other;
  mustFailWait_ = seconds > 0 ? seconds : 0;
}

void GestureRecognizer::setState(GestureState state) {
  state_ = state;
  if (state == GestureState::kBegan || state == GestureState::kEnded) {
    recognizedInSequence_ = true;
    ++recognitions_;
  }
  if (state == GestureState::kFailed || state == GestureState::kPossible) return;
  auto other = mustFail_.lock();
  if (other && other.get() != this && state == GestureState::kEnded) {
    // Wait for the other to fail; its recognition in the meantime cancels ours.
    uint64_t seen = other->recognitionCount();
    std::weak_ptr<GestureRecognizer> weakSelf = weak_from_this(), weakOther = other;
    std::vector<Touch> touches = touches_;
    MainLoop::main().postDelayed(mustFailWait_, [weakSelf, weakOther, seen, touches] {
      auto self = weakSelf.lock();
      if (!self) return;
      auto o = weakOther.lock();
      // A first tap ends with the double tap's count at 0; if the double tap is recognised within
      // the wait, the count reads 1 here and the actions are dropped. If the other recogniser is
      // gone, they run.
      if (o && o->recognitionCount() != seen) return;
      auto saved = self->touches_;
      self->touches_ = touches;  // the location of the recognised gesture
      self->runActions();
      self->touches_ = saved;
    });
    return;
  }
  runActions();
}

void GestureRecognizer::runActions() {
  // An action may release the last outside reference to this recogniser or add targets; the extra
  // reference and the copied list keep the loop valid.
  auto keep = shared_from_this();
  auto targets = targets_;
  for (auto& t : targets) {
    if (t.weak && t.target.expired()) continue;  // its owner is gone
    t.action(*this);
  }
}

void GestureRecognizer::rememberTouches(const TouchSet& touches) {
  for (const Touch* t : touches) {
    bool found = false;
    for (Touch& mine : touches_) {
      if (mine.identifier == t->identifier) mine = *t, found = true;
    }
    if (!found) touches_.push_back(*t);
  }
  // Lifted and cancelled fingers are dropped after the merge, so a handler that needs them in
  // touches_ must use them before this call.
  for (size_t i = 0; i < touches_.size();) {
    auto phase = touches_[i].phase;
    if (phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// ---- Tap ----

void TapGestureRecognizer::touchesBegan(const TouchSet& touches) {
  rememberTouches(touches);
  double now = MainLoop::main().now();
  Point p = Centroid(touches_);
  // The gap runs from the last lift to this touch: after a lift at 1.00 s, a touch at 1.30 s
  // continues the count, while one at 1.40 s restarts it with a new first point.
  if (taps_ > 0 && (now - lastTapTime_ > 0.35 || Distance(p, firstPoint_) > 45)) taps_ = 0;
  if (taps_ == 0) firstPoint_ = p;
  moved_ = false;
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches) {
  rememberTouches(touches);
  if (Distance(Centroid(touches_), firstPoint_) > 45) moved_ = true;
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches) {
  // Both values are taken before rememberTouches drops the lifted fingers.
  size_t fingers = touches_.size();
  Point where = touches.empty() ? Centroid(touches_) : touches.front()->locationInWindow;
  rememberTouches(touches);
  if (!touches_.empty()) return;  // wait for the last finger
  if (moved_ || static_cast<int>(fingers) < numberOfTouchesRequired) {
    taps_ = 0;
    return;
  }
  ++taps_;
  lastTapTime_ = MainLoop::main().now();
  if (taps_ >= numberOfTapsRequired) {
    taps_ = 0;
    // Actions read the location of the last tap.
    Touch last;
    last.locationInWindow = where;
    // touches_ is empty by now, so this one touch gives locationInView its point, and setState
    // copies it for delayed actions. It is cleared afterwards so that it does not count as a
    // finger in the next sequence.
    touches_.push_back(last);
    setState(GestureState::kEnded);
    touches_.clear();
  }
}

void TapGestureRecognizer::reset() {
  // Between taps of a multiple tap the count survives the end of a sequence.
  GestureRecognizer::reset();
  moved_ = false;
}

// ---- Long press ----

LongPressGestureRecognizer::~LongPressGestureRecognizer() {
  if (timer_) MainLoop::main().cancel(timer_);
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches) {
  rememberTouches(touches);
  start_ = Centroid(touches_);
  if (timer_) MainLoop::main().cancel(timer_);
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  // The callback uses this only after weak has locked, which proves that the recogniser still
  // exists. Each new finger restarts the wait and the start point.
  timer_ = MainLoop::main().postDelayed(minimumPressDuration, [this, weak] {
    auto self = weak.lock();
    if (!self) return;
    timer_ = 0;
    if (!touches_.empty() && state() == GestureState::kPossible) setState(GestureState::kBegan);
  });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches) {
  rememberTouches(touches);
  if (state() == GestureState::kPossible) {
    // The limit applies only before recognition: with the default of 10, a move of (6, 8) is
    // exactly 10 and still passes, while (7, 8) fails.
    if (Distance(Centroid(touches_), start_) > allowableMovement) {
      MainLoop::main().cancel(timer_);
      timer_ = 0;
      setState(GestureState::kFailed);
    }
  } else if (state() == GestureState::kBegan || state() == GestureState::kChanged) {
    setState(GestureState::kChanged);
  }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches) {
  bool began = state() == GestureState::kBegan || state() == GestureState::kChanged;
  if (began) {
    // Actions read the location where the finger lifted.
    rememberTouches({});
    for (const Touch* t : touches) {
      for (Touch& mine : touches_) {
        if (mine.identifier == t->identifier) mine.locationInWindow = t->locationInWindow;
      }
    }
    // Ended is reported before the lifted finger is dropped, so that actions still find it in
    // touches_.
    setState(GestureState::kEnded);
  }
  rememberTouches(touches);
  if (touches_.empty() && timer_) {
    MainLoop::main().cancel(timer_);
    timer_ = 0;
  }
}

void LongPressGestureRecognizer::reset() {
  GestureRecognizer::reset();
  if (timer_) MainLoop::main().cancel(timer_);
  timer_ = 0;
}

// ---- Pan ----

Point PanGestureRecognizer::translationInView(const View* view) const {
  Point c = Centroid(touches_);
  // With no finger left, last_ holds the lift point stored by touchesEnded, so the Ended actions
  // still read the translation.
  if (touches_.empty()) c = last_;
  return VectorInView({c.x - start_.x, c.y - start_.y}, view);
}

void PanGestureRecognizer::setTranslation(const Point& translation, const View* view) {
  Point c = touches_.empty() ? last_ : Centroid(touches_);
  Point inWindow = translation;
  if (view) {
    Point a = view->convertPointTo({0, 0}, nullptr);
    Point b = view->convertPointTo(translation, nullptr);
    inWindow = {b.x - a.x, b.y - a.y};
  }
  // Moves the start so that the translation reads as given: at centroid (100, 50), setting (0, 0)
  // puts start_ at (100, 50), and a move to (104, 50) then reads (4, 0).
  start_ = {c.x - inWindow.x, c.y - inWindow.y};
}

Point PanGestureRecognizer::velocityInView(const View* view) const { return VectorInView(velocity_, view); }

void PanGestureRecognizer::touchesBegan(const TouchSet& touches) {
  rememberTouches(touches);
  if (touches_.size() > maximumNumberOfTouches) {
    if (state() == GestureState::kBegan || state() == GestureState::kChanged) setState(GestureState::kEnded);
    else setState(GestureState::kFailed);
    return;
  }
  // A new finger shifts the centroid, so the translation restarts from zero there instead of
  // jumping by the shift.
  start_ = last_ = Centroid(touches_);
  lastTime_ = MainLoop::main().now();
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches) {
  rememberTouches(touches);
  if (state() == GestureState::kFailed || state() == GestureState::kEnded) return;
  Point c = Centroid(touches_);
  double now = MainLoop::main().now();
  // Two moves at the same clock reading would divide by zero, so the earlier velocity stays; 6
  // points in 0.02 s give 300 points a second.
  if (now > lastTime_) velocity_ = {(c.x - last_.x) / (now - lastTime_), (c.y - last_.y) / (now - lastTime_)};
  last_ = c;
  lastTime_ = now;
  if (state() == GestureState::kPossible) {
    if (touches_.size() >= minimumNumberOfTouches && Distance(c, start_) >= 10) setState(GestureState::kBegan);
  } else {
    setState(GestureState::kChanged);
  }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches) {
  bool active = state() == GestureState::kBegan || state() == GestureState::kChanged;
  for (const Touch* t : touches) last_ = t->locationInWindow;
  rememberTouches(touches);
  if (active && touches_.empty()) setState(GestureState::kEnded);
}

void PanGestureRecognizer::reset() {
  GestureRecognizer::reset();
  velocity_ = {};
}

// ---- Pinch ----

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches) {
  rememberTouches(touches);
  if (touches_.size() == 2) startDistance_ = Distance(touches_[0].locationInWindow, touches_[1].locationInWindow);
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches) {
  rememberTouches(touches);
  // The scale needs exactly two fingers and a start distance to divide by; while a third finger is
  // down, moves leave it unchanged.
  if (touches_.size() != 2 || startDistance_ <= 0) return;
  double d = Distance(touches_[0].locationInWindow, touches_[1].locationInWindow);
  double newScale = d / startDistance_;
  if (state() == GestureState::kPossible) {
    // Small changes are ignored until the pinch begins: from 100 points, 103 does nothing and 105
    // begins at scale 1.05.
    if (std::fabs(d - startDistance_) < 4) return;
    scale = newScale;
    setState(GestureState::kBegan);
  } else {
    scale = newScale;
    setState(GestureState::kChanged);
  }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& touches) {
  bool active = state() == GestureState::kBegan || state() == GestureState::kChanged;
  rememberTouches(touches);
  if (active && touches_.size() < 2) {
    setState(GestureState::kEnded);
    startDistance_ = 0;
  }
}

void PinchGestureRecognizer::reset() {
  GestureRecognizer::reset();
  scale = 1;
  velocity = 0;
  startDistance_ = 0;
}

}  // namespace platform::ui
