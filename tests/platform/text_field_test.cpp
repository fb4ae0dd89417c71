/*
 * Exercises text fields through the same route as a user: a tap or a call gives a field the focus,
 * the keyboard appears, and typed text and keys reach whichever field holds it. The fixture sets
 * up two fields sharing one delegate and gathers two records, the delegate's calls and the posted
 * notifications, so the tests can check the order within each. Time moves only through Advance,
 * which separates the notes posted at once from those that wait for the keyboard animation. Later
 * tests cover hidden text, keypad names in the screen dump, and the fields inside alerts.
 */
#include "platform/ui/text_field.h"

#include <gtest/gtest.h>

#include "platform/foundation/notification_center.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/touch_input.h"
#include "platform/ui/view_dump.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

struct FieldLog : TextFieldDelegate {
  std::string log;
  // When false, a plain resign is turned down and only a forced end takes the focus away.
  bool allowEnd = true;
  std::string refuse;  // text the field may not take
  bool textFieldShouldBeginEditing(TextField&) override { return true; }
  void textFieldDidBeginEditing(TextField& f) override { log += "begin:" + f.placeholder() + " "; }
  bool textFieldShouldEndEditing(TextField&) override { return allowEnd; }
  void textFieldDidEndEditing(TextField& f) override { log += "end:" + f.placeholder() + " "; }
  bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, size_t, size_t, const std::string& t) override {
    return t != refuse;
  }
  bool textFieldShouldReturn(TextField& f) override {
    log += "return ";
    // Gives up the focus from inside the return call, so the log reads return first and then end.
    f.resignFirstResponder();
    return true;
  }
};

class TextFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetKeyboard();
    for (const char* name : {kKeyboardWillShowNotification, kKeyboardDidShowNotification, kKeyboardWillHideNotification,
                             kKeyboardDidHideNotification, kTextFieldTextDidChangeNotification}) {
      // The callback writes into this fixture, so the tokens are kept as a member and cleared in
      // TearDown before the fixture goes away.
      tokens.emplace_back(NotificationCenter::defaultCenter().addObserver(name, [this](const Notification& n) {
        notes += n.name + " ";
        // Text change notes need not carry a frame, and at() throws on a missing key, so the key
        // is counted first. endFrame keeps the last frame seen.
        if (const Value* v = n.userInfo.count(kKeyboardFrameEndUserInfoKey) ? &n.userInfo.at(kKeyboardFrameEndUserInfoKey) : nullptr) {
          endFrame = *std::any_cast<Rect>(v->asObject());
        }
      }));
    }
    log = std::make_shared<FieldLog>();
    for (const char* name : {"a", "b"}) {
      // The fields span 100 to 131 and 150 to 181, so they never overlap and the tap at y 115
      // reaches only the first.
      auto f = std::make_shared<TextField>(MakeRect(20, name[0] == 'a' ? 100 : 150, 200, 31));
      f->setPlaceholder(name);
      f->delegate = log;
      window->addSubview(f);
      fields.push_back(f);
    }
  }
  void TearDown() override {
    ResetKeyboard();
    tokens.clear();
    UiTest::TearDown();
  }
  std::vector<ObserverToken> tokens;
  std::string notes;
  Rect endFrame;
  std::shared_ptr<FieldLog> log;
  std::vector<std::shared_ptr<TextField>> fields;
};

TEST_F(TextFieldTest, FocusPostsKeyboardNotificationsOnlyWhenTheKeyboardComesOrGoes) {
  TapAt({100, 115});
  EXPECT_TRUE(fields[0]->isFirstResponder());
  EXPECT_EQ(notes, "UIKeyboardWillShowNotification ");
  // The keyboard is 216 high and sits at the bottom of a screen 568 high, so its top is at 352.
  EXPECT_EQ(endFrame, MakeRect(0, 568 - 216, 320, 216));
  Advance(kKeyboardAnimationSeconds);
  EXPECT_EQ(notes, "UIKeyboardWillShowNotification UIKeyboardDidShowNotification ");
  notes.clear();
  EXPECT_TRUE(fields[1]->becomeFirstResponder());  // moving between inputs: no keyboard notes
  Advance(1);
  EXPECT_EQ(notes, "");
  // The old field has to end before the new one begins, even though the keyboard stays up
  // throughout.
  EXPECT_EQ(log->log, "begin:a end:a begin:b ");
  EXPECT_TRUE(EndEditing(window.get(), false));
  Advance(1);
  EXPECT_EQ(notes, "UIKeyboardWillHideNotification UIKeyboardDidHideNotification ");
  EXPECT_FALSE(IsKeyboardShown());
  // A field that will not end keeps the focus unless forced.
  fields[0]->becomeFirstResponder();
  log->allowEnd = false;
  EXPECT_FALSE(fields[0]->resignFirstResponder());
  EXPECT_TRUE(fields[0]->isFirstResponder());
  EXPECT_TRUE(EndEditing(window.get(), true));
  EXPECT_FALSE(fields[0]->isFirstResponder());
}

TEST_F(TextFieldTest, TypingChangesTheFocusedFieldAndPostsEachChange) {
  EXPECT_FALSE(TypeText("x"));  // nothing has the focus
  fields[0]->becomeFirstResponder();
  // Taking the focus has just posted a keyboard note, which would spoil the exact comparison
  // below.
  notes.clear();
  int changed = 0;
  fields[0]->addAction([&](Control&) { ++changed; }, kControlEventEditingChanged);
  EXPECT_TRUE(TypeText("王伟"));
  EXPECT_TRUE(TypeText("abc"));  // not filtered by keyboard type
  log->refuse = "!";
  TypeText("!");
  PressKey(Key::kBackspace);
  // The refused mark never enters the text, so the backspace removes the c. Three more remove b, a
  // and 伟.
  EXPECT_EQ(fields[0]->text(), "王伟ab");
  for (int i = 0; i < 3; ++i) PressKey(Key::kBackspace);
  EXPECT_EQ(fields[0]->text(), "王");  // a whole character at a time
  // Two typed strings count once each, however long they are, and four backspaces once each, which
  // makes 6. The refused text counts for nothing, and the notifications must agree.
  EXPECT_EQ(changed, 6);
  std::string sixChanges;
  for (int i = 0; i < 6; ++i) sixChanges += "UITextFieldTextDidChangeNotification ";
  EXPECT_EQ(notes, sixChanges);
  PressKey(Key::kTab);
  EXPECT_TRUE(fields[1]->isFirstResponder());
  // Tab has already logged a begin and an end, so the log is emptied to leave only what return
  // causes.
  log->log.clear();
  PressKey(Key::kReturn);
  EXPECT_EQ(log->log, "return end:b ");
}

TEST_F(TextFieldTest, SecureTextShowsBulletsAndTheBandNamesTheKeypad) {
  fields[0]->secureTextEntry = true;
  fields[0]->setText("pw12");
  EXPECT_EQ(fields[0]->displayedText(), "••••");
  EXPECT_EQ(fields[1]->displayedText(), "b");  // the placeholder while empty
  struct Case {
    KeyboardType type;
    const char* name;
  };
  const Case kCases[] = {
      {KeyboardType::kDefault, "default"},           {KeyboardType::kASCIICapable, "ascii-capable"},
      {KeyboardType::kNumbersAndPunctuation, "numbers-and-punctuation"},
      {KeyboardType::kNumberPad, "number-pad"},      {KeyboardType::kPhonePad, "phone-pad"},
      {KeyboardType::kNamePhonePad, "name-phone-pad"}, {KeyboardType::kEmailAddress, "email-address"},
      {KeyboardType::kURL, "url"},
  };
  for (const Case& c : kCases) {
    fields[1]->keyboardType = c.type;
    // The focus goes to the other field and back, so the second field gains it anew after its
    // keypad type was changed.
    fields[0]->becomeFirstResponder();
    fields[1]->becomeFirstResponder();
    std::string dump = DumpScreen();
    // The dump must show the secure field as bullets too, so the typed secret does not leak into
    // it.
    EXPECT_NE(dump.find("TextField (20, 100, 200, 31) \"••••\""), std::string::npos) << dump;
    EXPECT_NE(dump.find(std::string("Keyboard (0, 352, 320, 216) \"") + c.name + "\""), std::string::npos) << dump;
  }
  fields[1]->resignFirstResponder();
  EXPECT_EQ(DumpScreen().find("Keyboard"), std::string::npos);
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST_F(TextFieldTest, AlertInputsTakeTheFocusWhenTheAlertShows) {
  struct Case {
    AlertViewStyle style;
    int fields;
    bool firstSecure;
  };
  const Case kCases[] = {{AlertViewStyle::kDefault, 0, false},
                         {AlertViewStyle::kPlainTextInput, 1, false},
                         {AlertViewStyle::kSecureTextInput, 1, true},
                         {AlertViewStyle::kLoginAndPasswordInput, 2, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fields);
    auto alert = std::make_shared<AlertView>("分组", "", std::weak_ptr<AlertViewDelegate>(), "取消",
                                             std::vector<std::string>{"确定"});
    alert->alertViewStyle = c.style;
    alert->show();
    Advance(1);
    // Asking for a field beyond the style's count must give null, so both indexes are tried for
    // each style.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(alert->textFieldAtIndex(i) != nullptr, i < c.fields);
    if (c.fields == 0) {
      EXPECT_FALSE(IsKeyboardShown());
    } else {
      auto first = alert->textFieldAtIndex(0);
      EXPECT_TRUE(first->isFirstResponder());
      EXPECT_LE(RectMaxY(alert->frame()), KeyboardFrame().origin.y);  // the buttons stay above the keyboard
      EXPECT_EQ(first->secureTextEntry, c.firstSecure);
      TypeText("朋友");
      EXPECT_EQ(first->text(), "朋友");
      if (c.fields == 2) {
        EXPECT_TRUE(alert->textFieldAtIndex(1)->secureTextEntry);
      }
    }
    alert->tapButton(1);
    Advance(1);
    // Closing the alert has to take the keyboard with it, whichever style was shown, and the next
    // case starts from there.
    EXPECT_FALSE(IsKeyboardShown());
  }
}

}  // namespace
}  // namespace platform::ui
