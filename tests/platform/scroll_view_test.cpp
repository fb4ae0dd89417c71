/*
 * Drives a scroll view with simulated drags, taps and pinches and checks its offset, its zoom and
 * the order of its delegate calls. The fixture places a 320 by 200 scroll view at y 100 in the
 * window and attaches a recorder that writes the calls as words into one string. Offsets and
 * scales take their end value when an animation starts, while the matching end call comes later,
 * so tests advance the clock before they look for it.
 */
#include "platform/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

struct Recorder : ScrollViewDelegate {
  std::string log;
  ViewRef zoomView;
  double endScale = 0;
  void scrollViewDidScroll(ScrollView&) override {
    // A run of scroll calls is logged once, since their number depends on how many moves a drag is
    // split into. The size test comes first because size() - 7 would wrap around on a shorter log.
    if (log.size() < 7 || log.compare(log.size() - 7, 7, "scroll ") != 0) log += "scroll ";
  }
  void scrollViewWillBeginDragging(ScrollView&) override { log += "begin "; }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override { log += decelerate ? "end-drag(dec) " : "end-drag "; }
  void scrollViewDidEndDecelerating(ScrollView&) override { log += "end-dec "; }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { log += "end-anim "; }
  ViewRef viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
  void scrollViewDidZoom(ScrollView&) override { log += "zoom "; }
  void scrollViewDidEndZooming(ScrollView&, View* view, double scale) override {
    log += view == zoomView.get() ? "end-zoom " : "end-zoom(other) ";
    endScale = scale;
  }
};

class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scroll = std::make_shared<ScrollView>(MakeRect(0, 100, 320, 200));
    recorder = std::make_shared<Recorder>();
    scroll->delegate = recorder;
    window->addSubview(scroll);
  }
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<Recorder> recorder;
};

TEST_F(ScrollViewTest, DragTellsTheDelegateInOrderAndSettlesWithinTheContent) {
  scroll->setContentSize({320, 1000});
  DragFrom({160, 280}, {160, 130}, 0.3);
  // The scroll after end-drag is the jump to the resting offset, made as soon as the finger lifts;
  // end-dec follows when the settling time is over.
  EXPECT_EQ(recorder->log, "begin scroll end-drag(dec) scroll ");
  EXPECT_TRUE(scroll->isDecelerating());
  Advance(ScrollView::kSettleSeconds);
  EXPECT_EQ(recorder->log, "begin scroll end-drag(dec) scroll end-dec ");
  EXPECT_GT(scroll->contentOffset().y, 150);
  // The largest offset is the content height less the view height, 1000 - 200 = 800.
  EXPECT_LE(scroll->contentOffset().y, 800);
  EXPECT_EQ(scroll->contentOffset().x, 0);  // no horizontal content
  // Past the top it bounces back to the inset's edge.
  scroll->setContentInset({20, 0, 0, 0});
  scroll->setContentOffset({0, 0});
  DragFrom({160, 130}, {160, 290}, 1.0);
  Advance(1);
  // A top inset of 20 moves the upper limit from 0 to -20, which is where the content comes to
  // rest after being pulled past it.
  EXPECT_EQ(scroll->contentOffset(), (Point{0, -20}));
}

TEST_F(ScrollViewTest, BouncesLetTheContentPastItsEndWhileDragging) {
  scroll->setContentSize({320, 200});
  // The content is exactly as high as the view, so without this there would be nothing to drag
  // vertically.
  scroll->alwaysBounceVertical = true;
  struct Case {
    bool bounces;
    double lowestOffset;
  };
  for (const Case& c : {Case{true, -60}, Case{false, 0}}) {
    SCOPED_TRACE(c.bounces);
    scroll->bounces = c.bounces;
    double lowest = 0;
    struct Watch : ScrollViewDelegate {
      double* lowest;
      void scrollViewDidScroll(ScrollView& s) override { *lowest = std::min(*lowest, s.contentOffset().y); }
    };
    auto watch = std::make_shared<Watch>();
    watch->lowest = &lowest;
    scroll->delegate = watch;
    DragFrom({160, 120}, {160, 240}, 2.0);  // slowly: no momentum
    // Past the end the content follows the finger at half speed: a drag of 120 points reaches -60.
    // With bouncing off it does not leave 0.
    EXPECT_NEAR(lowest, c.lowestOffset, 1e-9);
    Advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
  }
}

TEST_F(ScrollViewTest, PagingSettlesOnAWholePage) {
  scroll->setContentSize({960, 200});
  scroll->pagingEnabled = true;
  scroll->bounces = false;
  struct Case {
    Point from, to;
    double seconds;
    double page;
  };
  // The cases build on each other, each starting at the page the last one reached: 0 to 320, to
  // 640, still 640, back to 320. A slow drag of 200 passes half of a 320 point page, while a quick
  // one of 50 turns the page by its speed.
  const Case kCases[] = {
      {{300, 200}, {100, 200}, 2.0, 320},  // slow, more than half a page
      {{300, 200}, {250, 200}, 0.1, 640},  // a quick flick
      {{300, 200}, {250, 200}, 2.0, 640},  // slow, less than half: stays
      {{100, 200}, {300, 200}, 0.1, 320},  // flick back
  };
  for (const Case& c : kCases) {
    DragFrom(c.from, c.to, c.seconds);
    Advance(1);
    EXPECT_EQ(scroll->contentOffset().x, c.page) << c.from.x << "->" << c.to.x;
  }
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, DirectionLockKeepsTheFirstAxis) {
  scroll->setContentSize({960, 1000});
  scroll->directionalLockEnabled = true;
  DragFrom({300, 250}, {100, 200}, 2.0);  // mostly sideways
  // The finger also moves 50 points up and the content is tall enough to follow, so the zero comes
  // from the lock.
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_GT(scroll->contentOffset().x, 150);
}

TEST_F(ScrollViewTest, ScrollingOffIgnoresDragsButNotOtherRecognisers) {
  scroll->setContentSize({320, 1000});
  scroll->setScrollEnabled(false);
  int taps = 0;
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addAction([&](GestureRecognizer&) { ++taps; });
  scroll->addGestureRecognizer(tap);
  DragFrom({160, 280}, {160, 130});
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_EQ(recorder->log, "");
  TapAt({160, 200});
  EXPECT_EQ(taps, 1);
  scroll->flashScrollIndicators();
  EXPECT_EQ(scroll->scrollIndicatorFlashCount(), 1);
}

TEST_F(ScrollViewTest, ContentOffsetMovesSubviewsAndAnimatesOnRequest) {
  scroll->setContentSize({320, 1000});
  auto child = std::make_shared<View>(MakeRect(0, 300, 50, 50));
  scroll->addSubview(child);
  scroll->setContentOffset({0, 250}, true);
  // In window coordinates the child is at 100 + 300 - 250 = 150: the view's top plus the child's y
  // less the offset. It is there at once, although the animation has just begun.
  EXPECT_EQ(child->convertPointTo({0, 0}, nullptr), (Point{0, 150}));
  EXPECT_EQ(recorder->log, "scroll ");
  Advance(ScrollView::kSettleSeconds);
  EXPECT_EQ(recorder->log, "scroll end-anim ");
  scroll->scrollRectToVisible(MakeRect(0, 900, 10, 100), false);
  // Scrolls just far enough to show the rectangle's bottom edge: 900 + 100 - 200 = 800.
  EXPECT_EQ(scroll->contentOffset().y, 800);
}

TEST_F(ScrollViewTest, ZoomKeepsItsLimitsAndReportsTheScale) {
  auto content = std::make_shared<View>(MakeRect(0, 0, 320, 192));
  scroll->setFrame(MakeRect(0, 100, 300, 192));
  scroll->addSubview(content);
  recorder->zoomView = content;
  float smallest = std::min(300.0f / 320.0f, 192.0f / 192.0f);
  EXPECT_EQ(smallest, 0.9375f);
  scroll->minimumZoomScale = smallest;
  scroll->maximumZoomScale = 2.0;
  scroll->setZoomScale(smallest);
  // The content size follows the zoom: 320 * 0.9375 = 300 and 192 * 0.9375 = 180.
  EXPECT_EQ(scroll->contentSize(), (Size{300, 180}));
  scroll->setZoomScale(5, true);
  EXPECT_EQ(scroll->zoomScale(), 2.0);
  EXPECT_EQ(content->frame(), MakeRect(0, 0, 640, 384));
  Advance(ScrollView::kSettleSeconds);
  EXPECT_EQ(recorder->endScale, 2.0);
  recorder->log.clear();
  scroll->zoomToRect(MakeRect(100, 50, 200, 128), false);  // 1.5 fills the width
  EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.5);
  // The rectangle is given in unzoomed content coordinates. Its centre x of 200 becomes 300 at
  // scale 1.5, and taking off half the view's width, 150, leaves an offset of 150.
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 200 * 1.5 - 150);
  EXPECT_EQ(recorder->log.find("end-zoom"), std::string::npos);  // not animated: no end
  recorder->log.clear();
  PinchAt({150, 196}, 0.1);
  // The pinch asks for 1.5 * 0.1 = 0.15 and is held at the minimum; the end call reports the
  // limited scale too.
  EXPECT_DOUBLE_EQ(scroll->zoomScale(), 0.9375);
  EXPECT_EQ(recorder->endScale, 0.9375);
  EXPECT_EQ(recorder->log.rfind("zoom ", 0), 0u) << recorder->log;
  EXPECT_EQ(recorder->log.substr(recorder->log.size() - 9), "end-zoom ");
}

}  // namespace
}  // namespace platform::ui
