// Text fields: one line of text with a placeholder, a border, secure entry
// (drawn and dumped as bullets), a keyboard type and return key, and a
// delegate. A tap gives the field the focus (see keyboard.h); each change of
// its text by typing sends the editing-changed event, tells nobody else but
// posts kTextFieldTextDidChangeNotification with the field as object.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/font.h"
#include "platform/foundation/text_layout.h"
#include "platform/ui/control.h"
#include "platform/ui/keyboard.h"

namespace platform::ui {

class TextField;

inline constexpr const char* kTextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

enum class TextBorderStyle { kNone, kLine, kBezel, kRoundedRect };
enum class TextFieldViewMode { kNever, kWhileEditing, kUnlessEditing, kAlways };

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidBeginEditing(TextField& /*field*/) {}
  virtual bool textFieldShouldEndEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidEndEditing(TextField& /*field*/) {}
  // `location` and `length` count bytes of the UTF-8 text.
  virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField& /*field*/, size_t /*location*/,
                                                                      size_t /*length*/, const std::string& /*text*/) {
    return true;
  }
  virtual bool textFieldShouldClear(TextField& /*field*/) { return true; }
  virtual bool textFieldShouldReturn(TextField& /*field*/) { return true; }
};

class TextField : public Control, public TextInput {
 public:
  explicit TextField(const Rect& frame = {});
  std::string className() const override { return "TextField"; }

  std::weak_ptr<TextFieldDelegate> delegate;

  const std::string& text() const { return text_; }
  // Setting the text in code sends no events.
  void setText(const std::string& text) { text_ = text; setNeedsDisplay(); }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& p) { placeholder_ = p; setNeedsDisplay(); }
  const FontRef& font() const { return font_; }
  void setFont(FontRef font) { font_ = font ? font : Font::SystemFont(17); setNeedsDisplay(); }
  Color textColor = BlackColor();
  TextAlignment textAlignment = TextAlignment::kLeft;
  TextBorderStyle borderStyle = TextBorderStyle::kNone;
  bool secureTextEntry = false;
  TextFieldViewMode clearButtonMode = TextFieldViewMode::kNever;
  bool clearsOnBeginEditing = false;

  // The focus.
  bool becomeFirstResponder() { return FocusInput(shared_from_this()); }
  bool resignFirstResponder() { return ResignFocus(this); }
  bool isFirstResponder() const { return FocusedInput().get() == this; }
  bool isEditing() const { return isFirstResponder(); }

  // ---- TextInput ----
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void returnKeyPressed() override;
  bool canBeginEditing() override;
  bool canEndEditing() override;
  void didBeginEditing() override;
  void didEndEditing() override;

  // The text as drawn: bullets for secure entry, else the text.
  std::string shownText() const;
  std::string displayedText() const override { return text_.empty() ? placeholder_ : shownText(); }
  bool drawsContent() const override { return true; }
  void drawRect(BitmapContext& ctx, const Rect& rect) override;

 protected:
  void didTapInside() override { becomeFirstResponder(); }

 private:
  // Replaces bytes [location, location + length) when the delegate agrees.
  void replace(size_t location, size_t length, const std::string& text);

  std::string text_;
  std::string placeholder_;
  FontRef font_;
};

}  // namespace platform::ui
