// Alerts and action sheets: buttons, delegate calls, one at a time, modal waits.
#include <gtest/gtest.h>

#include "platform/ui/action_sheet.h"
#include "platform/ui/bar_item_view.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/modal_loop.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

class AlertTest : public ScreenTest {
 protected:
  // Popups are tracked statically and some tests end with one still showing. They are dropped
  // before the base fixture tears down, so none reaches the next test.
  void TearDown() override {
    PopupView::resetAll();
    ScreenTest::TearDown();
  }
};

// Records each delegate call as text, so one vector comparison checks the calls, their order, the
// alert's tag and the button index.
struct AlertRecorder : AlertViewDelegate {
  std::vector<std::string> calls;
  std::function<void(AlertView&)> onWillPresent;
  void alertViewClickedButtonAtIndex(AlertView& a, int i) override { note("clicked", a, i); }
  void willPresentAlertView(AlertView& a) override {
    note("willPresent", a, -1);
    // Runs inside willPresent, which lets a test change the alert before it appears.
    if (onWillPresent) onWillPresent(a);
  }
  void didPresentAlertView(AlertView& a) override { note("didPresent", a, -1); }
  void alertViewWillDismissWithButtonIndex(AlertView& a, int i) override { note("willDismiss", a, i); }
  void alertViewDidDismissWithButtonIndex(AlertView& a, int i) override { note("didDismiss", a, i); }
  // An index of -1 means the call has none and is left out: "didPresent 1001" against "clicked
  // 1001 1".
  void note(const char* what, AlertView& a, int i) {
    calls.push_back(std::string(what) + " " + std::to_string(a.tag()) + (i >= 0 ? " " + std::to_string(i) : ""));
  }
};

TEST_F(AlertTest, CancelIsIndexZeroAndEveryButtonDismisses) {
  auto recorder = std::make_shared<AlertRecorder>();
  // The cancel title takes index 0 although it is passed before the others, which follow from 1.
  auto alert = std::make_shared<AlertView>("删除操作", "确定删除", recorder, "取消", std::vector<std::string>{"确认"});
  alert->setTag(1001);
  EXPECT_EQ(alert->cancelButtonIndex(), 0);
  EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "确认");
  alert->show();
  EXPECT_TRUE(alert->isVisible());
  EXPECT_EQ(alert->frame().size.width, kAlertWidth);
  // Two buttons side by side, cancel on the left; both are subviews.
  ViewRef cancel = alert->buttonViews()[0], ok = alert->buttonViews()[1];
  EXPECT_EQ(cancel->superview(), alert);
  EXPECT_LT(cancel->frame().origin.x, ok->frame().origin.x);
  EXPECT_EQ(cancel->frame().origin.y, ok->frame().origin.y);
  EXPECT_EQ(alert->popupWindow()->windowLevel(), kWindowLevelAlert);
  EXPECT_TRUE(alert->popupWindow()->isKeyWindow());
  // Lets the appear animation end before the tap. The second Advance below does the same for the
  // dismissal, after which the popup window is gone.
  Advance(kPopupAnimationDuration);
  ASSERT_TRUE(TapTitle("确认"));
  Advance(kPopupAnimationDuration);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willPresent 1001", "didPresent 1001", "clicked 1001 1",
                                                       "willDismiss 1001 1", "didDismiss 1001 1"}));
  EXPECT_FALSE(alert->isVisible());
  EXPECT_EQ(alert->popupWindow(), nullptr);
  // The key state returns to the window that had it before the alert.
  EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(AlertTest, ThreeButtonsStackWithCancelLast) {
  // The empty cancel title adds no button, so the three titles make exactly three.
  auto alert = std::make_shared<AlertView>("Hint", "", std::weak_ptr<AlertViewDelegate>(), "",
                                           std::vector<std::string>{"Hint", "Retake", "Close"});
  alert->show();
  const auto& b = alert->buttonViews();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_LT(b[0]->frame().origin.y, b[1]->frame().origin.y);
  EXPECT_LT(b[1]->frame().origin.y, b[2]->frame().origin.y);
  // Stacked buttons span the whole alert, unlike the two side by side.
  EXPECT_EQ(b[0]->frame().size.width, kAlertWidth);
  // Without a delegate a button only closes the alert.
  alert->tapButton(2);
  Advance(kPopupAnimationDuration);
  EXPECT_EQ(PopupView::visiblePopup(), nullptr);
}

TEST_F(AlertTest, WillPresentMayMoveTheAlertAndItsButtons) {
  auto recorder = std::make_shared<AlertRecorder>();
  recorder->onWillPresent = [](AlertView& a) {
    Rect f = a.frame();
    // Moving up by 45 while growing by 90 keeps the alert's centre where it was.
    a.setFrame(MakeRect(f.origin.x, f.origin.y - 45, f.size.width, f.size.height + 90));
    for (auto& sub : a.subviews()) {
      if (sub->className() == "Button") {
        Rect bf = sub->frame();
        sub->setFrame(MakeRect(bf.origin.x, 145, bf.size.width, bf.size.height));
      }
    }
  };
  auto alert = std::make_shared<AlertView>("t", "m", recorder, "OK");
  alert->show();
  // Read after show, so it already includes the delegate's change. The animation must end on this
  // frame and not on the one computed at first.
  Rect before = alert->frame();
  Advance(kPopupAnimationDuration);
  EXPECT_EQ(alert->frame(), before);  // the delegate's frame stays after the appear animation
  EXPECT_EQ(alert->buttonViews()[0]->frame().origin.y, 145);
}

TEST_F(AlertTest, AlertsShowOneAtATime) {
  auto first = std::make_shared<AlertView>("first", "", std::weak_ptr<AlertViewDelegate>(), "OK");
  auto second = std::make_shared<AlertView>("second", "", std::weak_ptr<AlertViewDelegate>(), "OK");
  // The second show only queues its alert. Tapping the first button is not enough to bring it up,
  // since the first alert must finish its dismissal animation.
  first->show();
  second->show();
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  // Both alerts have an OK button, so finding one shows that the waiting alert is not on screen.
  EXPECT_EQ(FindViewsByTitle("OK").size(), 1u);
  first->tapButton(0);
  EXPECT_FALSE(second->isVisible());
  Advance(kPopupAnimationDuration);
  EXPECT_TRUE(second->isVisible());
}

TEST_F(AlertTest, ModalAlertLetsTimersAndDriverStepsGoOn) {
  auto alert = std::make_shared<AlertView>("Save OK", "", std::weak_ptr<AlertViewDelegate>(), "OK");
  bool timerRan = false;
  MainLoop::main().postDelayed(0.1, [&] { timerRan = true; });
  int steps = 0;
  // Must be in place before runModal, which does not return until the alert has closed. The loop
  // calls the driver for each step: the first waits, the second taps OK, the third has nothing
  // more to do, which makes 3 steps.
  ModalDriverScope driver([&] {
    ++steps;
    if (steps == 1) {
      // Half a second passes the timer's 0.1, so it must fire while the alert is still open.
      Advance(0.5);  // a script's "wait"
      return DriverStep::kStepped;
    }
    // A missing button aborts the wait instead of leaving the loop without a way to end.
    if (steps == 2) return TapTitle("OK") ? DriverStep::kStepped : DriverStep::kAbort;
    return DriverStep::kNothingMore;  // the loop lets the fade end
  });
  // The result is the index of the tapped button; OK was passed as the cancel title, so it is 0.
  EXPECT_EQ(alert->runModal(), 0);
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(steps, 3);
}

TEST_F(AlertTest, ActionSheetOrdersDestructiveOthersCancel) {
  struct SheetRecorder : ActionSheetDelegate {
    std::vector<std::string> titles;
    int clicked = -1;
    // Reads the titles during the callback, which shows that the buttons and their order are ready
    // before the sheet is presented.
    void willPresentActionSheet(ActionSheet& s) override {
      for (int i = 0; i < s.numberOfButtons(); ++i) titles.push_back(s.buttonTitleAtIndex(i));
      EXPECT_EQ(s.buttonViews().size(), 3u);
    }
    void actionSheetClickedButtonAtIndex(ActionSheet&, int i) override { clicked = i; }
  };
  auto recorder = std::make_shared<SheetRecorder>();
  // The arguments name cancel before destructive, but the indices follow the display order:
  // destructive 0, others from 1, cancel last at 2.
  auto sheet = std::make_shared<ActionSheet>("", recorder, "取消操作", "删除分组", std::vector<std::string>{"编辑分组"});
  sheet->setTag(7);
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  sheet->showInView(window);
  EXPECT_EQ(recorder->titles, (std::vector<std::string>{"删除分组", "编辑分组", "取消操作"}));
  // The sheet ends 8 points above the bottom of the 568-point screen.
  EXPECT_EQ(RectMaxY(sheet->frame()), 568 - 8);
  Advance(kPopupAnimationDuration);
  ASSERT_TRUE(TapTitle("编辑分组"));
  // The click is reported at the tap itself, without waiting for the dismissal.
  EXPECT_EQ(recorder->clicked, 1);
}

TEST_F(AlertTest, ActionSheetHandlersRunPerButton) {
  std::vector<std::string> ran;
  // The empty destructive title adds no button, so OK is 0 and Cancel is 1.
  auto sheet = ActionSheet::WithHandlers("Confirm to Delete", "Cancel", [&] { ran.push_back("cancel"); }, "", nullptr,
                                         {{"OK", [&] { ran.push_back("ok"); }}});
  EXPECT_EQ(sheet->cancelButtonIndex(), 1);
  sheet->show();
  Advance(kPopupAnimationDuration);
  ASSERT_TRUE(TapTitle("OK"));
  Advance(kPopupAnimationDuration);
  // The same sheet is shown a second time once its dismissal has ended, so the handlers must
  // outlive the first use.
  sheet->show();
  Advance(kPopupAnimationDuration);
  ASSERT_TRUE(TapTitle("Cancel"));
  EXPECT_EQ(ran, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(AlertTest, APopupTakesEveryTouchWhileShown) {
  int taps = 0;
  auto button = MakeBarButton("under", nullptr, Font::SystemFont(17), BlackColor(), [&] { ++taps; });
  button->setFrame(MakeRect(0, 100, 320, 50));
  window->addSubview(button);
  auto alert = std::make_shared<AlertView>("t", "", std::weak_ptr<AlertViewDelegate>(), "OK");
  alert->show();
  // The middle of the button, which spans y from 100 to 150. The popup takes the touch although
  // the button lies below it.
  TapAt({160, 125});
  EXPECT_EQ(taps, 0);
  // Title search also skips what a popup covers, so a script cannot tap it by name.
  EXPECT_TRUE(FindViewsByTitle("under").empty());
}

}  // namespace
}  // namespace platform::ui
