/*
 * Checks the multi-line text view and the growing view that wraps one, from focus and typing to
 * the height that follows the text. Edits made through the keyboard are compared with the
 * delegate's log and, for the plain view, a count of notifications. The growing view has a
 * stricter order to keep: its delegate hears the new height while the frame still has the old one,
 * and again once the frame has changed.
 */
#include "platform/ui/text_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/notification_center.h"
#include "platform/ui/growing_text_view.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

struct ViewLog : TextViewDelegate {
  std::string log;
  std::string refuse;
  bool textViewShouldChangeTextInRangeReplacementText(TextView&, size_t, size_t, const std::string& t) override {
    // Compares the whole replacement, so only text exactly equal to refuse is turned down.
    return t != refuse;
  }
  void textViewDidBeginEditing(TextView&) override { log += "begin "; }
  void textViewDidChange(TextView& v) override { log += "change:" + v.text() + " "; }
  void textViewDidEndEditing(TextView&) override { log += "end "; }
};

class TextViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetKeyboard();
  }
  void TearDown() override {
    ResetKeyboard();
    UiTest::TearDown();
  }
};

TEST_F(TextViewTest, ATapFocusesItAndTypingReturnAndBackspaceEditTheText) {
  auto view = std::make_shared<TextView>(MakeRect(20, 100, 200, 80));
  auto log = std::make_shared<ViewLog>();
  view->setDelegate(log);
  log->refuse = "x";
  window->addSubview(view);
  int notes = 0;
  ObserverToken token(NotificationCenter::defaultCenter().addObserver(kTextViewTextDidChangeNotification,
                                                               [&](const Notification&) { ++notes; }));
  ASSERT_TRUE(TapAt({100, 140}));
  EXPECT_TRUE(view->isFirstResponder());
  TypeText("一");
  TypeText("x");  // refused
  PressKey(Key::kReturn);
  TypeText("二");
  PressKey(Key::kBackspace);
  EXPECT_EQ(view->text(), "一\n");
  EXPECT_EQ(log->log, "begin change:一 change:一\n change:一\n二 change:一\n ");
  // One for each accepted edit: two characters, the newline and the backspace. The refused text
  // adds none.
  EXPECT_EQ(notes, 4);
  double line = view->font()->lineHeight();
  // The text ends in a newline, and the empty line after it counts, which makes two.
  EXPECT_DOUBLE_EQ(view->contentSize().height, 2 * line + 2 * TextView::kTextInsetVertical);
  view->setText("");
  // Empty text still takes up one line, so there is room for the cursor.
  EXPECT_DOUBLE_EQ(view->contentSize().height, line + 2 * TextView::kTextInsetVertical);
  // Setting the text from code posts nothing, so the count stays where typing left it.
  EXPECT_EQ(notes, 4);
}

TEST_F(TextViewTest, AReadOnlyViewTakesNoFocus) {
  auto view = std::make_shared<TextView>(MakeRect(20, 100, 200, 80));
  view->editable = false;
  window->addSubview(view);
  TapAt({100, 140});
  EXPECT_FALSE(view->isFirstResponder());
  // Called directly, past the focus check, to show that the view itself turns the text down.
  view->insertText("a");
  EXPECT_EQ(view->text(), "");
}

// Records each height change with the frame's height at the time.
struct GrowLog : GrowingTextViewDelegate {
  std::string log;
  bool returns = false;
  void growingTextViewWillChangeHeight(GrowingTextView& v, double h) override {
    // The height passed in is the new one and the frame's is still the old; both lose their
    // fraction to keep the log easy to compare.
    log += "will:" + std::to_string(static_cast<int>(h)) + "@" + std::to_string(static_cast<int>(v.frame().size.height)) + " ";
  }
  void growingTextViewDidChangeHeight(GrowingTextView& v, double) override {
    log += "did@" + std::to_string(static_cast<int>(v.frame().size.height)) + " ";
  }
  bool growingTextViewShouldReturn(GrowingTextView&) override { return returns; }
};

TEST_F(TextViewTest, GrowingViewTellsTheNewHeightBeforeTheFrameChangesWithinItsLineLimits) {
  auto grow = std::make_shared<GrowingTextView>(MakeRect(20, 100, 200, 36));
  grow->setFont(Font::SystemFont(15));
  grow->setMaxNumberOfLines(3);
  auto log = std::make_shared<GrowLog>();
  grow->delegate = log;
  window->addSubview(grow);
  // Setting even empty text makes the view fit its content, so the one-line height is read only
  // after this.
  grow->setText("");
  int one = static_cast<int>(grow->frame().size.height);
  // Rounded up, because the view's height is taken to whole points.
  int two = static_cast<int>(std::ceil(2 * grow->font()->lineHeight() + 2 * TextView::kTextInsetVertical));
  log->log.clear();
  ASSERT_TRUE(grow->becomeFirstResponder());
  TypeText("a");
  EXPECT_EQ(log->log, "");
  PressKey(Key::kReturn);
  EXPECT_EQ(log->log, "will:" + std::to_string(two) + "@" + std::to_string(one) + " did@" + std::to_string(two) + " ");
  PressKey(Key::kReturn);
  double three = grow->frame().size.height;
  // The text already fills the limit of three lines, so this line and the next must leave the
  // height alone and scroll the inner view instead.
  PressKey(Key::kReturn);
  PressKey(Key::kReturn);
  EXPECT_EQ(grow->frame().size.height, three);  // the largest
  EXPECT_EQ(grow->internalTextView()->frame().size.height, three);
  EXPECT_GT(grow->internalTextView()->contentOffset().y, 0);  // the newest line in sight
  log->returns = true;
  PressKey(Key::kReturn);
  EXPECT_FALSE(grow->isFirstResponder());
  // Holds the four newlines typed before; the last return ended editing and added none.
  EXPECT_EQ(grow->text(), "a\n\n\n\n");
}

}  // namespace
}  // namespace platform::ui
