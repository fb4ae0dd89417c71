/*
 * Checks a popover bubble that points at a target view: where it settles, which way it points and
 * what makes it go away. The fixture lays a host view over the whole window and gives the tip a
 * button as content and a delegate that counts dismissals by the user. A test adds a target to the
 * host, presents the tip there and then taps or dismisses. Animations run on a virtual clock, so a
 * test must advance time before it looks at the final view tree.
 */
#include "platform/ui/tip_popover.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

struct TipLog : TipPopoverDelegate {
  int dismissed = 0;
  void popTipViewWasDismissedByUser(TipPopover&) override { ++dismissed; }
};

class TipPopoverTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    host = std::make_shared<View>(window->bounds());
    window->addSubview(host);
    content = std::make_shared<Button>(MakeRect(0, 0, 100, 44));
    content->setTitle("Mobile", kControlStateNormal);
    content->addAction([this](Control&) { ++contentTaps; }, kControlEventTouchUpInside);
    tip = std::make_shared<TipPopover>(content);
    tip->dismissTapAnywhere = true;
    tip->animation = TipAnimation::kPop;
    log = std::make_shared<TipLog>();
    tip->delegate = log;
  }
  // The target stays in the host after the tip has gone, so a host with nothing else left in it
  // counts one subview, not none.
  ViewRef TargetAt(const Rect& frame) {
    auto target = std::make_shared<View>(frame);
    host->addSubview(target);
    return target;
  }
  std::shared_ptr<View> host;
  std::shared_ptr<Button> content;
  std::shared_ptr<TipPopover> tip;
  std::shared_ptr<TipLog> log;
  int contentTaps = 0;
};

TEST_F(TipPopoverTest, PointsFromBelowWhenItFitsElseFromAboveAndStaysInside) {
  struct Case {
    Rect target;
    TipPointDirection direction;
    Point tip;
  };
  const double h = 44 + 2 * TipPopover::kPadding + TipPopover::kPointerSize;
  // The second target ends at y = 550 in a host 568 high. The 18 points left cannot hold content
  // of 44, so the bubble goes above and points down at 520. The third target has its centre at x =
  // 305, where a centred bubble at least 100 wide would reach 355. The bubble must shift left
  // while its pointer stays at 305.
  for (const Case& c : {Case{MakeRect(100, 100, 60, 30), TipPointDirection::kUp, {130, 130}},
                        Case{MakeRect(100, 520, 60, 30), TipPointDirection::kDown, {130, 520}},
                        Case{MakeRect(290, 100, 30, 30), TipPointDirection::kUp, {305, 130}}}) {
    tip->presentPointingAtView(TargetAt(c.target), host, false);
    EXPECT_EQ(tip->pointDirection(), c.direction);
    EXPECT_EQ(tip->pointerTip(), c.tip);
    Rect f = tip->frame();
    EXPECT_EQ(f.size.height, h);
    EXPECT_EQ(c.direction == TipPointDirection::kUp ? f.origin.y : RectMaxY(f), c.tip.y);
    EXPECT_LE(RectMaxX(f), 320 - TipPopover::kSideMargin);
    tip->dismissAnimated(false);
  }
}

TEST_F(TipPopoverTest, ATapAnywhereButTheBubbleDismissesAndTellsTheDelegate) {
  tip->presentPointingAtView(TargetAt(MakeRect(100, 100, 60, 30)), host, true);
  EXPECT_TRUE(IsIdentity(tip->transform()));  // popped in: the end value at once
  Advance(kTipPopoverAnimationSeconds);
  // With dismissTapAnywhere set, a tap on the content still belongs to the button and leaves the
  // tip up.
  ASSERT_TRUE(TapTitle("Mobile"));
  EXPECT_EQ(contentTaps, 1);
  EXPECT_TRUE(tip->isShowing());
  ASSERT_TRUE(TapAt({20, 500}));
  EXPECT_EQ(log->dismissed, 1);
  // The tip stops showing at once, but it leaves the view tree only when the animation time has
  // passed.
  EXPECT_FALSE(tip->isShowing());
  Advance(kTipPopoverAnimationSeconds);
  EXPECT_EQ(tip->superview(), nullptr);
  EXPECT_EQ(host->subviews().size(), 1u);  // the catcher left with it
  TapAt({20, 500});
  EXPECT_EQ(log->dismissed, 1);
}

TEST_F(TipPopoverTest, DismissingInCodeTellsNobody) {
  tip->presentPointingAtView(TargetAt(MakeRect(100, 100, 60, 30)), host, false);
  tip->dismissAnimated(false);
  EXPECT_EQ(tip->superview(), nullptr);
  TapAt({20, 500});
  EXPECT_EQ(log->dismissed, 0);
}

}  // namespace
}  // namespace platform::ui
