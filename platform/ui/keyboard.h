// The on-screen keyboard: which text input has the focus, the keyboard
// notifications, typing into the focused input, and the keyboard band drawn
// at the bottom of the screen while an input has the focus.
//
// An input taking the focus when none had it posts
// kKeyboardWillShowNotification, then, kKeyboardAnimationSeconds later on
// the loop, kKeyboardDidShowNotification; the user info holds the end frame
// (0, H - 216, W, 216) under kKeyboardFrameEndUserInfoKey (a Rect object) and
// the duration under kKeyboardAnimationDurationUserInfoKey. The last input
// losing it posts the will-hide and did-hide pair. Focus moving from one
// input to another posts neither. Typing is not filtered by keyboard type.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/geometry.h"
#include "platform/ui/view.h"

namespace platform::ui {

enum class KeyboardType {
  kDefault, kASCIICapable, kNumbersAndPunctuation, kURL, kNumberPad, kPhonePad, kNamePhonePad, kEmailAddress,
};
enum class ReturnKeyType { kDefault, kGo, kGoogle, kJoin, kNext, kRoute, kSearch, kSend, kYahoo, kDone, kEmergencyCall };

// "default", "ascii-capable", "numbers-and-punctuation", "url", "number-pad",
// "phone-pad", "name-phone-pad", "email-address".
std::string KeyboardTypeName(KeyboardType type);

inline constexpr double kKeyboardHeight = 216;
inline constexpr double kKeyboardAnimationSeconds = 0.25;
inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

// What a view that takes typing offers the keyboard.
class TextInput {
 public:
  virtual ~TextInput() = default;
  // The keyboard the input asks for and the title of its return key.
  KeyboardType keyboardType = KeyboardType::kDefault;
  ReturnKeyType returnKeyType = ReturnKeyType::kDefault;

  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  // The return key (a text view inserts a line break, a field asks its delegate).
  virtual void returnKeyPressed() = 0;
  // Called by the focus machinery; the input tells its delegate.
  virtual bool canBeginEditing() { return true; }
  virtual bool canEndEditing() { return true; }
  virtual void didBeginEditing() {}
  virtual void didEndEditing() {}
};

// The view holding the focus (a TextInput), nullptr when none.
ViewRef FocusedInput();
// Gives `input` (a view that is a TextInput) the focus; false when it is not
// one, is not in a window, or refuses. The previous input loses it first.
bool FocusInput(const ViewRef& input);
// Takes the focus from `input` when it has it; false when it refuses.
bool ResignFocus(const View* input);
// Takes the focus from an input inside `root` (the root included). With
// `force` the input is not asked. True when no input in the tree keeps it.
bool EndEditing(const View* root, bool force);

// The keyboard's frame in screen points while shown, an empty rect otherwise.
Rect KeyboardFrame();
bool IsKeyboardShown();
// The band drawn for the keyboard (nullptr while hidden). It sits in a
// window of its own above the others and takes no touches.
ViewRef KeyboardBand();

// Typing into the focused input; false when none has the focus.
bool TypeText(const std::string& text);
enum class Key { kReturn, kBackspace, kTab };
// Tab moves the focus to the next text input of the window, in tree order.
bool PressKey(Key key);

// Drops the focus and the band without notifications (between tests).
void ResetKeyboard();

}  // namespace platform::ui
