/*
 * Drives a search bar in a test window with taps, typed text and key presses, then compares the
 * delegate calls, joined into one string, with the expected order. The delegate takes part as well
 * as recording: it resigns the focus on search and on cancel, so those entries are followed by an
 * end entry. The keyboard is reset before and after each test, so focus left by one cannot reach
 * the next.
 */
#include "platform/ui/search_bar.h"

#include <gtest/gtest.h>

#include "platform/ui/animation.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// Records the delegate calls; shows the cancel button while editing, as the
// screens do.
struct BarLog : SearchBarDelegate {
  std::string log;
  bool allowBegin = true;
  bool searchBarShouldBeginEditing(SearchBar&) override { return allowBegin; }
  void searchBarTextDidBeginEditing(SearchBar& bar) override {
    log += "begin ";
    bar.setShowsCancelButton(true, true);
  }
  void searchBarTextDidEndEditing(SearchBar& bar) override {
    log += "end ";
    bar.setShowsCancelButton(false, true);
  }
  void searchBarTextDidChange(SearchBar&, const std::string& text) override { log += "change:" + text + " "; }
  void searchBarSearchButtonClicked(SearchBar& bar) override {
    // Logged before the focus is given up, because resigning calls back into the end handler,
    // which appends its own entry.
    log += "search:" + bar.text() + " ";
    bar.resignFirstResponder();
  }
  void searchBarCancelButtonClicked(SearchBar& bar) override {
    log += "cancel ";
    bar.resignFirstResponder();
  }
};

class SearchBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetKeyboard();
    bar = std::make_shared<SearchBar>(MakeRect(0, 64, 320, 45));
    bar->setPlaceholder("请输入姓名或公司名称");
    bar->setCancelButtonTitle("取消");
    log = std::make_shared<BarLog>();
    bar->delegate = log;
    window->addSubview(bar);
  }
  void TearDown() override {
    ResetKeyboard();
    UiTest::TearDown();
  }
  std::shared_ptr<SearchBar> bar;
  std::shared_ptr<BarLog> log;
};

TEST_F(SearchBarTest, TypingThenTheSearchKeyTellsTheDelegateAndEndsEditing) {
  ASSERT_TRUE(TapTitle("请输入姓名或公司名称"));
  EXPECT_TRUE(bar->isFirstResponder());
  EXPECT_TRUE(IsKeyboardShown());
  EXPECT_TRUE(TypeText("王"));
  EXPECT_TRUE(TypeText("伟"));
  EXPECT_TRUE(PressKey(Key::kBackspace));
  EXPECT_TRUE(PressKey(Key::kReturn));
  EXPECT_EQ(log->log, "begin change:王 change:王伟 change:王 search:王 end ");
  EXPECT_FALSE(bar->isFirstResponder());
  EXPECT_EQ(bar->text(), "王");
}

TEST_F(SearchBarTest, CancelButtonShowsAnimatedWhileEditingAndItsTapReachesTheDelegate) {
  EXPECT_FALSE(bar->showsCancelButton());
  EXPECT_TRUE(FindViewsByTitle("取消").empty());
  // Measured before editing starts; the last check expects exactly this width back once the cancel
  // button has gone.
  double fullWidth = bar->searchField()->frame().size.width;
  // Emptied here so that an animation found below must come from taking the focus.
  ClearAnimationLog();
  ASSERT_TRUE(bar->becomeFirstResponder());
  EXPECT_TRUE(bar->showsCancelButton());
  EXPECT_LT(bar->searchField()->frame().size.width, fullWidth);
  EXPECT_FALSE(StartedAnimations().empty());  // the field narrows in an animation
  Advance(kSearchBarAnimationSeconds);
  ASSERT_EQ(FindViewsByTitle("取消").size(), 1u);
  TypeText("甲");
  ASSERT_TRUE(TapTitle("取消"));
  EXPECT_EQ(log->log, "begin change:甲 cancel end ");
  EXPECT_EQ(bar->text(), "甲");  // cancel leaves the text
  Advance(kSearchBarAnimationSeconds);
  EXPECT_TRUE(FindViewsByTitle("取消").empty());
  EXPECT_EQ(bar->searchField()->frame().size.width, fullWidth);
}

// The empty log at the end covers both halves: a refused begin, and text and cancel button set
// from code.
TEST_F(SearchBarTest, RefusedBeginLeavesTheBarUnfocusedAndCodeChangesTellNobody) {
  log->allowBegin = false;
  TapTitle("请输入姓名或公司名称");
  EXPECT_FALSE(bar->isFirstResponder());
  bar->setText("x");
  bar->setShowsCancelButton(true);
  // Read with no Advance in between, so the unanimated call has to show the button at once.
  EXPECT_EQ(bar->cancelButton()->alpha(), 1);
  EXPECT_EQ(log->log, "");
}

TEST_F(SearchBarTest, FieldOutlivingItsBarIsSafe) {
  ASSERT_TRUE(bar->becomeFirstResponder());
  auto field = bar->searchField();
  bar->removeFromSuperview();
  // The local reference keeps the field alive past its bar. Typing and return then have to work
  // without the bar, and the log stays at the one begin entry.
  bar.reset();
  field->insertText("a");
  field->returnKeyPressed();
  EXPECT_EQ(log->log, "begin ");
}

}  // namespace
}  // namespace platform::ui
