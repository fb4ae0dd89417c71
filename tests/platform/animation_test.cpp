/*
 * Checks the timing of view and layer animations on a clock that the tests move by hand with
 * Advance. Property changes apply at once, while start, stop and completion calls come later from
 * the main loop, so the tests look for their absence before the loop runs and for their arrival
 * after it. Running the loop until idle without moving the clock delivers the calls for animations
 * that were cut short. The list of started animations shows what was really handed to a layer.
 */
#include "platform/ui/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/ui/view.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

class AnimationTest : public UiTest {};

// Records its calls with the loop time.
class RecordingDelegate : public AnimationDelegate {
 public:
  // The time is taken when the call arrives, so the tests can compare it with the moment an
  // animation was due.
  void animationDidStart(const Animation&) override { started.push_back(MainLoop::main().now()); }
  void animationDidStop(const Animation&, bool finished) override {
    stopped.push_back({MainLoop::main().now(), finished});
  }
  std::vector<double> started;
  std::vector<std::pair<double, bool>> stopped;
};

TEST_F(AnimationTest, ViewBlockAppliesAtOnceAndCompletesAfterDelayAndDuration) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 10, 10));
  window->addSubview(v);
  std::optional<bool> done;
  View::animate(0.3, 0.2, kAnimationCurveLinear, [&] {
    v->setFrame(MakeRect(50, 0, 10, 10));
    v->setAlpha(0.5);
  }, [&](bool finished) { done = finished; });
  EXPECT_EQ(v->frame(), MakeRect(50, 0, 10, 10));
  EXPECT_EQ(v->alpha(), 0.5);
  EXPECT_FALSE(done.has_value());  // never inside the call
  // The new frame moves the view but keeps its size, so it yields only a position animation; the
  // alpha change adds the second one.
  ASSERT_EQ(StartedAnimations().size(), 2u);
  EXPECT_EQ(StartedAnimations()[0].what, "position");
  EXPECT_EQ(StartedAnimations()[1].what, "opacity");
  EXPECT_EQ(StartedAnimations()[0].timingFunction, "linear");
  // 0.3 and 0.2 add up to 0.5, so at 0.49 the completion must still be outstanding.
  Advance(0.49);
  EXPECT_FALSE(done.has_value());
  Advance(0.01);
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(*done);
}

TEST_F(AnimationTest, BlockWithoutChangesStillCompletesAfterItsTime) {
  std::optional<bool> done;
  View::animate(0.5, [] {}, [&](bool finished) { done = finished; });
  // Nothing is animated here, so the completion has to be timed by the block itself.
  EXPECT_TRUE(StartedAnimations().empty());
  Advance(0.4);
  EXPECT_FALSE(done);
  Advance(0.1);
  EXPECT_EQ(done, true);
}

TEST_F(AnimationTest, ChangingAPropertyTwiceInOneBlockIsNoInterruption) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 10, 10));
  window->addSubview(v);
  std::optional<bool> done;
  View::animate(0.3, [&] {
    v->setCenter({1, 1});
    v->setCenter({2, 2});
  }, [&](bool finished) { done = finished; });
  Advance(0.3);
  // The second change replaces the first within the same block, which must not be reported as a
  // cut: finished stays true.
  EXPECT_EQ(done, true);
}

TEST_F(AnimationTest, ASecondBlockOnTheSamePropertyCutsTheFirstShort) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 10, 10));
  window->addSubview(v);
  std::optional<bool> first, second;
  View::animate(1.0, [&] { v->setCenter({100, 0}); }, [&](bool f) { first = f; });
  Advance(0.5);
  View::animate(1.0, [&] { v->setCenter({0, 100}); }, [&](bool f) { second = f; });
  // The interruption is decided inside the second call, but its report waits for the loop. Running
  // the loop without advancing the clock is enough to deliver it.
  EXPECT_FALSE(first.has_value());
  MainLoop::main().runUntilIdle();
  EXPECT_EQ(first, false);
  // The second block began at 0.5 and so ends at 1.5, a full second after its own start.
  Advance(1.0);
  EXPECT_EQ(second, true);
}

TEST_F(AnimationTest, RemovingTheViewFromTheWindowEndsItsAnimationsUnfinished) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 10, 10));
  window->addSubview(v);
  std::optional<bool> done;
  View::animate(1.0, [&] { v->setAlpha(0); }, [&](bool f) { done = f; });
  v->removeFromSuperview();
  EXPECT_FALSE(done.has_value());
  // The clock does not move, so the completion can only come from the removal and not from the end
  // of the second.
  MainLoop::main().runUntilIdle();
  EXPECT_EQ(done, false);
  EXPECT_TRUE(v->layer().animationKeys().empty());
}

TEST_F(AnimationTest, GroupOfOneSecondEndsAtOneSecond) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 100, 100));
  window->addSubview(v);
  auto delegate = std::make_shared<RecordingDelegate>();
  auto basic = std::make_shared<BasicAnimation>("transform");
  basic->fromValue = Transform3DIdentity();
  basic->toValue = Transform3DMakeScale(2, 2, 1);
  basic->timingFunction = "linear";
  auto group = std::make_shared<AnimationGroup>();
  group->animations = {basic};
  group->duration = 1.0;
  group->delegate = delegate;
  v->layer().addAnimation(group);
  EXPECT_TRUE(delegate->started.empty());  // not inside the call
  Advance(0.99);
  ASSERT_EQ(delegate->started.size(), 1u);
  // The start is reported with time 0.0 although it is read after advancing to 0.99, so the call
  // was made at the beginning.
  EXPECT_EQ(delegate->started[0], 0.0);
  EXPECT_TRUE(delegate->stopped.empty());
  Advance(0.01);
  ASSERT_EQ(delegate->stopped.size(), 1u);
  EXPECT_EQ(delegate->stopped[0], std::make_pair(1.0, true));
  // The group is logged as one entry under the property of its child; the child gets no entry of
  // its own.
  ASSERT_EQ(StartedAnimations().size(), 1u);
  EXPECT_EQ(StartedAnimations()[0].kind, "group");
  EXPECT_EQ(StartedAnimations()[0].what, "transform");
}

TEST_F(AnimationTest, ActiveDurationOfRepeatsAndReverses) {
  struct Case {
    double duration, repeatCount;
    bool autoreverses;
    double repeatDuration;
    double active;
  };
  // Duration times count, doubled by autoreverse: 0.8 x 3 = 2.4 and 0.5 x 2 x 2 = 2.0. A count of
  // 0 plays once and a duration of 0 stands for 0.25. A repeat duration overrides the count, so
  // 2.5 wins over 5 x 1. Endless repetition is reported as -1, also for an infinite count.
  const Case kCases[] = {
      {0.8, 3, false, 0, 2.4},    {0.8, 0, false, 0, 0.8}, {0.5, 2, true, 0, 2.0},
      {0, 0, false, 0, 0.25},     {1, 5, false, 2.5, 2.5}, {1, kRepeatForever, false, 0, -1},
      {1, HUGE_VALF, true, 0, -1},
  };
  for (const Case& c : kCases) {
    BasicAnimation a("opacity");
    a.duration = c.duration;
    a.repeatCount = c.repeatCount;
    a.autoreverses = c.autoreverses;
    a.repeatDuration = c.repeatDuration;
    EXPECT_DOUBLE_EQ(a.activeDuration(), c.active);
  }
}

TEST_F(AnimationTest, SameKeyReplacesAndReAddingRestarts) {
  auto layer = std::make_shared<Layer>();
  window->layer().addSublayer(layer);
  auto delegate = std::make_shared<RecordingDelegate>();
  auto pulse = std::make_shared<BasicAnimation>("transform.scale");
  pulse->duration = 0.8;
  pulse->repeatCount = 3;
  pulse->delegate = delegate;
  layer->addAnimation(pulse, "cameraAnimation");
  Advance(1.0);
  layer->addAnimation(pulse, "cameraAnimation");  // restart from the beginning
  MainLoop::main().runUntilIdle();
  ASSERT_EQ(delegate->stopped.size(), 1u);
  // Adding under a key in use ends the running animation as unfinished, even when it is the same
  // object.
  EXPECT_EQ(delegate->stopped[0], std::make_pair(1.0, false));
  // The clock is now at 3.3, past the 2.4 at which the first run would have ended, and that old
  // end must not be reported.
  Advance(2.3);
  EXPECT_EQ(delegate->stopped.size(), 1u);
  Advance(0.2);
  ASSERT_EQ(delegate->stopped.size(), 2u);
  // The clock stands at 3.5 but the stop carries 3.4: calls are made at their due time within an
  // advance, not at its end.
  EXPECT_NEAR(delegate->stopped[1].first, 3.4, 1e-9);  // 1.0 + 3 x 0.8
  EXPECT_TRUE(delegate->stopped[1].second);
  EXPECT_EQ(layer->animationForKey("cameraAnimation"), nullptr);  // removed on completion
  EXPECT_EQ(StartedAnimations().size(), 2u);
}

TEST_F(AnimationTest, ForeverRunsUntilRemovedAndKeptAnimationsStay) {
  auto layer = std::make_shared<Layer>();
  window->layer().addSublayer(layer);
  auto delegate = std::make_shared<RecordingDelegate>();
  auto spin = std::make_shared<BasicAnimation>("transform.rotation");
  spin->duration = 1;
  spin->repeatCount = kRepeatForever;
  spin->delegate = delegate;
  layer->addAnimation(spin, "spin");
  auto kept = std::make_shared<BasicAnimation>("position");
  kept->duration = 0.5;
  // Staying on the layer after the end needs this flag; the pulse above was removed once it
  // completed.
  kept->removedOnCompletion = false;
  kept->fillMode = Animation::FillMode::kForwards;
  layer->addAnimation(kept, "kept");
  Advance(100);
  EXPECT_TRUE(delegate->stopped.empty());
  EXPECT_NE(layer->animationForKey("kept"), nullptr);
  // An endless animation has no end of its own, so removing it is what brings the stop call, with
  // finished false.
  layer->removeAnimation("spin");
  MainLoop::main().runUntilIdle();
  ASSERT_EQ(delegate->stopped.size(), 1u);
  EXPECT_FALSE(delegate->stopped[0].second);
}

TEST_F(AnimationTest, DelegatesAreHeldWeakly) {
  auto layer = std::make_shared<Layer>();
  auto anim = std::make_shared<BasicAnimation>("opacity");
  {
    // The only strong reference to the delegate ends with this block, while the layer and the
    // animation live on. The animation must still be removed at its end.
    auto delegate = std::make_shared<RecordingDelegate>();
    anim->delegate = delegate;
    layer->addAnimation(anim, "fade");
  }
  Advance(1);  // the delegate is gone: nothing to call, nothing crashes
  EXPECT_EQ(layer->animationForKey("fade"), nullptr);
}

TEST_F(AnimationTest, LayerDestroyedMidAnimationReportsUnfinished) {
  auto delegate = std::make_shared<RecordingDelegate>();
  {
    auto layer = std::make_shared<Layer>();
    auto anim = std::make_shared<BasicAnimation>("opacity");
    anim->delegate = delegate;
    anim->duration = 1;
    layer->addAnimation(anim, "fade");
  }
  // The layer's last owner is gone before the clock moves. The delegate, still held by the test,
  // must hear of it exactly once and not again when the duration would have ended.
  Advance(2);
  ASSERT_EQ(delegate->stopped.size(), 1u);
  EXPECT_FALSE(delegate->stopped[0].second);
}

TEST_F(AnimationTest, TransitionsAreLogged) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 10, 10));
  window->addSubview(v);
  std::optional<bool> flipped;
  View::transition(v, 0.8, kTransitionFlipFromLeft, [&] { v->setBackgroundColor(RedColor()); },
                   [&](bool f) { flipped = f; });
  // Added directly to the layer under its own key, so it runs beside the view's transition without
  // cutting it short.
  auto iris = std::make_shared<Transition>("cameraIrisHollowOpen", "fromLeft");
  iris->duration = 0.5;
  v->layer().addAnimation(iris, "animation");
  ASSERT_EQ(StartedAnimations().size(), 2u);
  EXPECT_EQ(StartedAnimations()[0].what, "flipFromLeft");
  EXPECT_EQ(StartedAnimations()[0].key, "transition");
  EXPECT_EQ(StartedAnimations()[1].what, "cameraIrisHollowOpen");
  EXPECT_EQ(StartedAnimations()[1].kind, "transition");
  EXPECT_EQ(v->backgroundColor(), RedColor());
  Advance(0.8);
  EXPECT_EQ(flipped, true);
}

TEST(TimingTest, CurvesRunFromZeroToOne) {
  for (const char* name : {"linear", "easeIn", "easeOut", "easeInEaseOut", "default"}) {
    SCOPED_TRACE(name);
    // Exact comparison on purpose: the ends must be hit precisely, whereas the curved middle only
    // needs a tolerance.
    EXPECT_EQ(EvaluateTiming(name, 0), 0);
    EXPECT_EQ(EvaluateTiming(name, 1), 1);
  }
  EXPECT_EQ(EvaluateTiming("linear", 0.3), 0.3);
  EXPECT_NEAR(EvaluateTiming("easeInEaseOut", 0.5), 0.5, 1e-9);
  // Easing in starts slowly and lies below the straight line early on; easing out starts fast and
  // lies above it.
  EXPECT_LT(EvaluateTiming("easeIn", 0.25), 0.25);
  EXPECT_GT(EvaluateTiming("easeOut", 0.25), 0.25);
}

}  // namespace
}  // namespace platform::ui
