/*
 * Checks how simulated touches travel from the window to views, controllers and gesture
 * recognizers, and how views are found by their title. Each test builds a small view tree in the
 * fixture's window, drives it through helpers such as TapAt and DragFrom, and reads what arrived.
 * Raw touches show up as letters in a view's log, while recognizers call back into local counters
 * and state lists. Time is virtual, so pairing of taps and length of presses depend on the Advance
 * calls and on the durations given to the helpers.
 */
#include "platform/ui/touch_input.h"

#include <gtest/gtest.h>

#include "platform/ui/gesture.h"
#include "platform/ui/view.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// A view that logs the touches it receives.
class TouchLogView : public View {
 public:
  using View::View;
  void touchesBegan(const TouchSet& t, const Event&) override { log += "B" + Where(t); }
  void touchesMoved(const TouchSet&, const Event&) override { log += "M"; }
  void touchesEnded(const TouchSet& t, const Event&) override { log += "E" + Where(t); }
  void touchesCancelled(const TouchSet&, const Event&) override { log += "C"; }
  // Gives the first touch's place in this view's own space, cut to whole points so that the
  // expected logs stay short.
  std::string Where(const TouchSet& t) {
    Point p = t.front()->locationInView(this);
    return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
  }
  std::string log;
};

class TitledView : public View {
 public:
  TitledView(const Rect& frame, std::string text, std::string image = "")
      : View(frame), text_(std::move(text)), image_(std::move(image)) {}
  std::string displayedText() const override { return text_; }
  std::string displayedImageName() const override { return image_; }

 private:
  std::string text_, image_;
};

class TouchInputTest : public UiTest {};

TEST_F(TouchInputTest, HitTestSkipsHiddenTransparentAndNonInteractiveViews) {
  auto back = std::make_shared<TouchLogView>(MakeRect(0, 0, 100, 100));
  window->addSubview(back);
  struct Case {
    const char* name;
    std::function<void(View&)> spoil;
  };
  const Case kCases[] = {
      {"hidden", [](View& v) { v.setHidden(true); }},
      {"alpha below 0.01", [](View& v) { v.setAlpha(0.009); }},
      {"not interactive", [](View& v) { v.setUserInteractionEnabled(false); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto front = std::make_shared<TouchLogView>(MakeRect(0, 0, 100, 100));
    window->addSubview(front);
    // The front view was added last, so it wins until it is spoiled. Without this check the next
    // one could pass for a front view that never took hits at all.
    EXPECT_EQ(window->hitTest({50, 50}, nullptr), front);
    c.spoil(*front);
    EXPECT_EQ(window->hitTest({50, 50}, nullptr), back);
    front->removeFromSuperview();
  }
  // The superview starts at the window's origin and is 100 points wide and high. The point (205,
  // 205) is therefore inside this child but outside its parent, and the hit falls through to the
  // window itself.
  auto far = std::make_shared<View>(MakeRect(200, 200, 10, 10));
  back->addSubview(far);  // outside its superview: out of reach
  EXPECT_EQ(window->hitTest({205, 205}, nullptr), window);
}

TEST_F(TouchInputTest, RawTouchesReachTheViewInItsOwnSpace) {
  auto v = std::make_shared<TouchLogView>(MakeRect(100, 100, 50, 50));
  window->addSubview(v);
  // The view's origin is (100, 100), so the window point (110, 120) must arrive as (10, 20).
  EXPECT_TRUE(TapAt({110, 120}));
  EXPECT_EQ(v->log, "B(10,20)E(10,20)");
  v->log.clear();
  // Each M is one move event, so the expected log also fixes how many steps DragFrom makes in 0.2
  // seconds.
  EXPECT_TRUE(DragFrom({110, 110}, {140, 110}, 0.2));
  EXPECT_EQ(v->log, "B(10,10)MMMMMMMMMME(40,10)");
}

TEST_F(TouchInputTest, UntakenTouchesGoToTheSuperviewAndTheController) {
  auto parent = std::make_shared<TouchLogView>(MakeRect(0, 0, 200, 200));
  auto child = std::make_shared<View>(MakeRect(10, 10, 50, 50));
  window->addSubview(parent);
  parent->addSubview(child);
  // The child is a plain view that leaves touches untaken, so the tap that hits it climbs to the
  // parent.
  TapAt({20, 20});
  EXPECT_EQ(parent->log, "B(20,20)E(20,20)");
  auto controller = std::make_shared<TouchLogView>();
  // The controller is itself a view object here. It is never added to the window, yet it gets the
  // touches that its view leaves untaken.
  child->setController(controller);
  TapAt({20, 20});
  EXPECT_EQ(controller->log, "B(20,20)E(20,20)");  // in the window's space: it is not in the tree
}

TEST_F(TouchInputTest, TapAndDoubleTapRecognizers) {
  auto v = std::make_shared<TouchLogView>(MakeRect(0, 0, 100, 100));
  window->addSubview(v);
  auto single = std::make_shared<TapGestureRecognizer>();
  auto twice = std::make_shared<TapGestureRecognizer>();
  twice->numberOfTapsRequired = 2;
  int singles = 0, doubles = 0;
  Point where;
  single->addAction([&](GestureRecognizer& g) {
    ++singles;
    where = g.locationInView(v.get());
  });
  twice->addAction([&](GestureRecognizer&) { ++doubles; });
  v->addGestureRecognizer(single);
  v->addGestureRecognizer(twice);
  // Nothing tells the single tap to wait for the double tap, so it fires at once. The view had
  // already received the beginning of the touch, so it gets a cancel in place of the end.
  TapAt({30, 40});
  EXPECT_EQ(singles, 1);
  EXPECT_EQ(doubles, 0);
  EXPECT_EQ(where, (Point{30, 40}));
  EXPECT_EQ(v->log, "B(30,40)C");  // the recogniser took the touch
  // The pause lets the first tap grow stale. Without it, that tap could pair with the first of the
  // next two and upset the count.
  Advance(1);
  DoubleTapAt({30, 40});
  EXPECT_EQ(doubles, 1);
  Advance(1);
  TapAt({30, 40});  // too late to pair with the last tap
  EXPECT_EQ(doubles, 1);
}

TEST_F(TouchInputTest, ASingleTapCanWaitForTheDoubleTapToFail) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 100, 100));
  window->addSubview(v);
  auto single = std::make_shared<TapGestureRecognizer>();
  auto twice = std::make_shared<TapGestureRecognizer>();
  twice->numberOfTapsRequired = 2;
  // This makes the single tap hold back until the double tap can no longer happen, so a double tap
  // fires only its own action.
  single->requireToFail(twice);
  int singles = 0, doubles = 0;
  Point where;
  single->addAction([&](GestureRecognizer& g) {
    ++singles;
    where = g.locationInView(v.get());
  });
  twice->addAction([&](GestureRecognizer&) { ++doubles; });
  v->addGestureRecognizer(single);
  v->addGestureRecognizer(twice);
  DoubleTapAt({30, 40});
  Advance(1);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(singles, 0);
  TapAt({60, 70});
  EXPECT_EQ(singles, 0);  // still waiting for a second tap
  // This outlasts the wait for a second tap. The single tap fires now, long after the finger has
  // lifted, and must still report where the tap was made.
  Advance(0.35);
  EXPECT_EQ(singles, 1);
  EXPECT_EQ(where, (Point{60, 70}));
}

TEST_F(TouchInputTest, WeakTargetsAreSkippedOnceGone) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 100, 100));
  window->addSubview(v);
  auto tap = std::make_shared<TapGestureRecognizer>();
  int calls = 0;
  // Only the lifetime of this object matters, not its value. The recognizer gets a weak pointer
  // and the action does not capture the owner, so the reset below destroys it and the second tap
  // finds no target.
  auto owner = std::make_shared<int>(0);
  tap->addTarget(std::weak_ptr<void>(owner), [&](GestureRecognizer&) { ++calls; });
  v->addGestureRecognizer(tap);
  TapAt({5, 5});
  owner.reset();
  TapAt({5, 5});
  EXPECT_EQ(calls, 1);
}

TEST_F(TouchInputTest, LongPressBeginsAfterItsMinimumDuration) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 100, 100));
  window->addSubview(v);
  auto press = std::make_shared<LongPressGestureRecognizer>();
  press->minimumPressDuration = 0.8;
  std::vector<GestureState> states;
  press->addAction([&](GestureRecognizer& g) { states.push_back(g.state()); });
  v->addGestureRecognizer(press);
  // A press 0.01 seconds too short calls the action with no state at all, not even a failed one. A
  // press of exactly 0.8 seconds counts, so the limit is inclusive.
  LongPressAt({10, 10}, 0.79);
  EXPECT_TRUE(states.empty());
  LongPressAt({10, 10}, 0.8);
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::kBegan, GestureState::kEnded}));
}

TEST_F(TouchInputTest, PanReportsTranslationAndHonoursItsTouchLimit) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 320, 400));
  v->setTransform(MakeScale(0.5, 0.5));  // translation is measured in the view's own space
  window->addSubview(v);
  auto pan = std::make_shared<PanGestureRecognizer>();
  pan->maximumNumberOfTouches = 1;
  Point last;
  std::vector<GestureState> states;
  pan->addAction([&](GestureRecognizer& g) {
    states.push_back(g.state());
    // The cast is valid because this action is added to a pan recognizer only.
    last = static_cast<PanGestureRecognizer&>(g).translationInView(v.get());
  });
  v->addGestureRecognizer(pan);
  DragFrom({100, 150}, {140, 130}, 0.3);
  EXPECT_EQ(states.front(), GestureState::kBegan);
  EXPECT_EQ(states.back(), GestureState::kEnded);
  // The finger goes 40 points right and 20 up in the window. At half scale each window point is
  // two points of the view, which gives 80 and -40.
  EXPECT_NEAR(last.x, 80, 1e-9);
  EXPECT_NEAR(last.y, -40, 1e-9);
  // Clears the drag's states, so that anything in the list afterwards can only come from the
  // pinch.
  states.clear();
  PinchAt({160, 200}, 2);  // two fingers: not this pan's
  EXPECT_TRUE(states.empty());
}

TEST_F(TouchInputTest, PinchReportsScale) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 320, 400));
  window->addSubview(v);
  auto pinch = std::make_shared<PinchGestureRecognizer>();
  double scale = 0;
  // Starts at a state other than the expected one, so kEnded must have come from the callback.
  GestureState last = GestureState::kPossible;
  pinch->addAction([&](GestureRecognizer& g) {
    scale = static_cast<PinchGestureRecognizer&>(g).scale;
    last = g.state();
  });
  v->addGestureRecognizer(pinch);
  PinchAt({160, 200}, 1.5);
  EXPECT_NEAR(scale, 1.5, 1e-9);
  EXPECT_EQ(last, GestureState::kEnded);
}

TEST_F(TouchInputTest, TapByTitleCountsVisibleReachableViewsTopToBottomLeftToRight) {
  auto lowRight = std::make_shared<TitledView>(MakeRect(200, 300, 50, 20), "OK");
  auto lowLeft = std::make_shared<TitledView>(MakeRect(10, 300, 50, 20), "OK");
  auto top = std::make_shared<TitledView>(MakeRect(100, 50, 50, 20), "OK");
  auto hidden = std::make_shared<TitledView>(MakeRect(100, 100, 50, 20), "OK");
  auto covered = std::make_shared<TitledView>(MakeRect(100, 400, 50, 20), "OK");
  auto icon = std::make_shared<TitledView>(MakeRect(0, 500, 40, 40), "", "resource.bundle/camera_icon");
  hidden->setHidden(true);
  // The order of adding differs from the reading order: the lower right view goes in first. A
  // result in insertion order would therefore fail the checks on the found views.
  for (auto& v : {lowRight, lowLeft, top, hidden, covered, icon}) window->addSubview(v);
  window->addSubview(std::make_shared<View>(MakeRect(90, 390, 100, 50)));  // covers `covered`
  auto found = FindViewsByTitle("OK");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], top);
  EXPECT_EQ(found[1], lowLeft);
  EXPECT_EQ(found[2], lowRight);
  // A view without a text is found by its image, either by the full name or by the part after the
  // last slash. A mere beginning such as "camera" does not match.
  EXPECT_EQ(FindViewsByTitle("camera_icon").size(), 1u);
  EXPECT_EQ(FindViewsByTitle("resource.bundle/camera_icon").size(), 1u);
  EXPECT_TRUE(FindViewsByTitle("camera").empty());

  // This child fills the lower left view, so it logs the tap that TapTitle aims there. Index 1
  // counts from zero in reading order, and the tap lands in the middle of the 50 x 20 view, at
  // (25, 10).
  auto tapped = std::make_shared<TouchLogView>(MakeRect(0, 0, 50, 20));
  lowLeft->addSubview(tapped);
  EXPECT_TRUE(TapTitle("OK", 1));
  EXPECT_EQ(tapped->log, "B(25,10)E(25,10)");
  // Three views match, so the last valid index is 2. An index past the end makes the helper return
  // false.
  EXPECT_FALSE(TapTitle("OK", 3));
  EXPECT_FALSE(TapTitle("nothing"));
}

TEST_F(TouchInputTest, NoWindowNoTap) {
  // With the only window hidden there is nothing to hit, and the helpers say so through their
  // result.
  window->setHidden(true);
  EXPECT_FALSE(TapAt({10, 10}));
  EXPECT_FALSE(TapTitle("x"));
}

}  // namespace
}  // namespace platform::ui
