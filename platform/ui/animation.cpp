/*
 * Evaluates timing curves, works out how long animations run, copies groups and keeps the log of
 * started animations. The log is one list for the whole program; StartedAnimations returns a
 * reference to it, so later additions and clearing show through.
 */
#include "platform/ui/animation.h"

#include <cmath>

namespace platform::ui {

namespace {

std::vector<AnimationRecord>& Log() {
  static std::vector<AnimationRecord> log;
  return log;
}

// A cubic Bezier timing curve through (0,0), (x1,y1), (x2,y2), (1,1).
double Bezier(double x1, double y1, double x2, double y2, double x) {
  auto coord = [](double p1, double p2, double s) {
    double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  // For control points with x in 0..1, x never falls as s grows, so halving the interval finds the
  // s for x; the curve's y at that s is the result.
  double lo = 0, hi = 1;
  for (int i = 0; i < 60; ++i) {
    double mid = (lo + hi) / 2;
    (coord(x1, x2, mid) < x ? lo : hi) = mid;
  }
  return coord(y1, y2, (lo + hi) / 2);
}

}  // namespace

double EvaluateTiming(const std::string& name, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (name == "easeIn") return Bezier(0.42, 0, 1, 1, t);
  if (name == "easeOut") return Bezier(0, 0, 0.58, 1, t);
  if (name == "easeInEaseOut") return Bezier(0.42, 0, 0.58, 1, t);
  if (name == "default") return Bezier(0.25, 0.1, 0.25, 1, t);
  return t;
}

// repeatDuration overrides even an endless repeat. With duration 0, autoreverses and a repeatCount
// of 2, the result is 0.25 * 2 * 2 = 1 second.
double Animation::activeDuration() const {
  if (repeatDuration > 0) return repeatDuration;
  if (repeatCount >= kRepeatForever || std::isinf(repeatCount)) return -1;
  double times = repeatCount > 0 ? repeatCount : 1;
  return effectiveDuration() * (autoreverses ? 2 : 1) * times;
}

AnimationRef AnimationGroup::copy() const {
  auto group = std::make_shared<AnimationGroup>(*this);
  // The copy constructor shares the child pointers, so each child is copied too; otherwise changes
  // to the original's children would reach the copy.
  for (auto& a : group->animations) {
    if (a) a = a->copy();
  }
  return group;
}

const std::vector<AnimationRecord>& StartedAnimations() { return Log(); }
void ClearAnimationLog() { Log().clear(); }

// Used by layer.cpp.
void AppendAnimationRecord(AnimationRecord record) { Log().push_back(std::move(record)); }

}  // namespace platform::ui
