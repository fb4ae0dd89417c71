// Text views: a scrolling, multi-line text input. The text wraps to the
// view's width inside kTextInset; the content grows with it. A tap gives an
// editable view the focus (see keyboard.h); typing, backspace and return (a
// line break) change the text when the delegate agrees, then tell it
// textViewDidChange and post kTextViewTextDidChangeNotification. Setting the
// text in code tells nobody.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/font.h"
#include "platform/foundation/text_layout.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/scroll_view.h"

namespace platform::ui {

class TextView;

inline constexpr const char* kTextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& /*view*/) { return true; }
  virtual void textViewDidBeginEditing(TextView& /*view*/) {}
  virtual bool textViewShouldEndEditing(TextView& /*view*/) { return true; }
  virtual void textViewDidEndEditing(TextView& /*view*/) {}
  // `location` and `length` count bytes of the UTF-8 text; a return brings "\n".
  virtual bool textViewShouldChangeTextInRangeReplacementText(TextView& /*view*/, size_t /*location*/,
                                                              size_t /*length*/, const std::string& /*text*/) {
    return true;
  }
  virtual void textViewDidChange(TextView& /*view*/) {}
};

class TextView : public ScrollView, public TextInput {
 public:
  // Between the bounds and the text: top and bottom, left and right.
  static constexpr double kTextInsetVertical = 8, kTextInsetHorizontal = 5;

  explicit TextView(const Rect& frame = {});
  std::string className() const override { return "TextView"; }

  // The delegate also hears the scroll view's messages.
  void setDelegate(const std::shared_ptr<TextViewDelegate>& d);
  std::shared_ptr<TextViewDelegate> textDelegate() const { return textDelegate_.lock(); }

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const FontRef& font() const { return font_; }
  void setFont(FontRef font);
  Color textColor = BlackColor();
  TextAlignment textAlignment = TextAlignment::kLeft;
  bool editable = true;
  EdgeInsets scrollIndicatorInsets;

  // The height the text needs at the current width (or at `width`), insets
  // included; an empty text takes one line.
  double textHeight() const { return textHeight(bounds().size.width); }
  double textHeight(double width) const;

  bool becomeFirstResponder() { return FocusInput(shared_from_this()); }
  bool resignFirstResponder() { return ResignFocus(this); }
  bool isFirstResponder() const { return FocusedInput().get() == this; }

  // ---- TextInput ----
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void returnKeyPressed() override;
  bool canBeginEditing() override;
  bool canEndEditing() override;
  void didBeginEditing() override;
  void didEndEditing() override;

  std::string displayedText() const override { return text_; }
  bool drawsContent() const override { return true; }
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  void layoutSubviews() override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 private:
  void replace(size_t location, size_t length, const std::string& text);
  TextLayout layout(double width) const;
  void updateContentSize();

  std::weak_ptr<TextViewDelegate> textDelegate_;
  std::string text_;
  FontRef font_;
};

}  // namespace platform::ui
