// Layer animations on the main loop's clock.
//
// Nothing moves on its own here: a layer's model values are what is drawn.
// An animation is recorded (see StartedAnimations), reports its start on the
// loop at its begin time and its end on the loop after its active duration,
// with finished = true; one removed, replaced under its key, or whose layer
// leaves the window reports finished = false at once on the loop. No
// delegate call or completion ever runs inside the call that added it.
#pragma once

#include <cfloat>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/color.h"
#include "platform/foundation/geometry.h"

namespace platform::ui {

class Layer;
class Animation;
using AnimationRef = std::shared_ptr<Animation>;

// A value an animation runs between: none, a number, point, size, rect,
// 3-D transform or colour.
using AnimationValue = std::variant<std::monostate, double, Point, Size, Rect, Transform3D, Color>;

// Repeat counts at or above this run until removed.
inline constexpr double kRepeatForever = FLT_MAX;

// Receives an animation's start and end; held weakly by the animation.
class AnimationDelegate {
 public:
  virtual ~AnimationDelegate() = default;
  virtual void animationDidStart(const Animation& /*animation*/) {}
  virtual void animationDidStop(const Animation& /*animation*/, bool /*finished*/) {}
};

// Timing curve names: "linear", "easeIn", "easeOut", "easeInEaseOut", "default".
double EvaluateTiming(const std::string& timingFunction, double t);  // t in 0..1

class Animation {
 public:
  enum class Kind { kBasic, kGroup, kTransition };
  enum class FillMode { kRemoved, kForwards, kBackwards, kBoth };

  virtual ~Animation() = default;
  virtual Kind kind() const = 0;
  virtual AnimationRef copy() const = 0;

  double duration = 0;     // 0 means the default 0.25 s
  double beginTime = 0;    // seconds after being added
  double repeatCount = 0;  // 0 and 1 both play once; kRepeatForever: until removed
  double repeatDuration = 0;
  bool autoreverses = false;
  FillMode fillMode = FillMode::kRemoved;
  bool removedOnCompletion = true;
  std::string timingFunction;  // empty: linear
  std::weak_ptr<AnimationDelegate> delegate;
  // Called after the delegate's animationDidStop; held strongly (used by the
  // view animation blocks).
  std::function<void(bool finished)> onStop;

  // The duration used when `duration` is 0.
  double effectiveDuration() const { return duration > 0 ? duration : 0.25; }
  // Seconds from start to end; negative when it runs until removed.
  double activeDuration() const;
};

class BasicAnimation : public Animation {
 public:
  explicit BasicAnimation(std::string keyPath = "") : keyPath(std::move(keyPath)) {}
  Kind kind() const override { return Kind::kBasic; }
  AnimationRef copy() const override { return std::make_shared<BasicAnimation>(*this); }

  std::string keyPath;  // "position", "transform", "transform.scale", "opacity"...
  AnimationValue fromValue, toValue, byValue;
};

class AnimationGroup : public Animation {
 public:
  Kind kind() const override { return Kind::kGroup; }
  AnimationRef copy() const override;
  std::vector<AnimationRef> animations;
};

// A transition between a layer's old and new pictures. Types: "fade",
// "moveIn", "push", "reveal", "cameraIris", "cameraIrisHollowOpen",
// "cameraIrisHollowClose", "flipFromLeft", "flipFromRight", "curlUp"...;
// subtypes "fromLeft", "fromRight", "fromTop", "fromBottom".
class Transition : public Animation {
 public:
  explicit Transition(std::string type = "fade", std::string subtype = "")
      : type(std::move(type)), subtype(std::move(subtype)) {}
  Kind kind() const override { return Kind::kTransition; }
  AnimationRef copy() const override { return std::make_shared<Transition>(*this); }
  std::string type;
  std::string subtype;
};

// One line of the log of started animations.
struct AnimationRecord {
  const Layer* layer = nullptr;
  std::string owner;    // class name of the layer's view, else of the layer
  int tag = 0;          // the view's tag (0 without a view)
  std::string key;      // the key it was added under ("" for none)
  std::string kind;     // "basic", "group", "transition"
  std::string what;     // key path (basic), the key paths joined by "," (group), type (transition)
  double duration = 0;  // effectiveDuration
  double addedAt = 0;   // loop time it was added
  double repeatCount = 0;
  bool autoreverses = false;
  std::string timingFunction;
};

// Every animation added since the last ClearAnimationLog, in order.
const std::vector<AnimationRecord>& StartedAnimations();
void ClearAnimationLog();

}  // namespace platform::ui
