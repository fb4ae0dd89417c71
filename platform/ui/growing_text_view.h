// Growing text views: a text view inside a view whose height follows the
// text between a smallest and a largest number of lines; past the largest
// the inner view scrolls.
//
// When the text's height changes, the delegate first hears
// growingTextViewWillChangeHeight with the new height, then the frame
// changes (in an animation of kGrowingAnimationSeconds when
// animateHeightChange), then growingTextViewDidChangeHeight. The return key
// asks growingTextViewShouldReturn: true ends editing, false (the default)
// types a line break.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/text_view.h"

namespace platform::ui {

class GrowingTextView;

inline constexpr double kGrowingAnimationSeconds = 0.1;

class GrowingTextViewDelegate {
 public:
  virtual ~GrowingTextViewDelegate() = default;
  virtual bool growingTextViewShouldBeginEditing(GrowingTextView& /*view*/) { return true; }
  virtual void growingTextViewDidBeginEditing(GrowingTextView& /*view*/) {}
  virtual bool growingTextViewShouldEndEditing(GrowingTextView& /*view*/) { return true; }
  virtual void growingTextViewDidEndEditing(GrowingTextView& /*view*/) {}
  virtual bool growingTextViewShouldChangeTextInRangeReplacementText(GrowingTextView& /*view*/, size_t /*location*/,
                                                                     size_t /*length*/, const std::string& /*text*/) {
    return true;
  }
  virtual void growingTextViewDidChange(GrowingTextView& /*view*/) {}
  virtual void growingTextViewWillChangeHeight(GrowingTextView& /*view*/, double /*height*/) {}
  virtual void growingTextViewDidChangeHeight(GrowingTextView& /*view*/, double /*height*/) {}
  virtual bool growingTextViewShouldReturn(GrowingTextView& /*view*/) { return false; }
};

class GrowingTextView : public View {
 public:
  explicit GrowingTextView(const Rect& frame = {});
  ~GrowingTextView() override;
  std::string className() const override { return "GrowingTextView"; }

  std::weak_ptr<GrowingTextViewDelegate> delegate;

  // The inner text view (its font, colours, keyboard and insets are the
  // growing view's).
  const std::shared_ptr<TextView>& internalTextView() const { return inner_; }

  std::string text() const { return inner_->text(); }
  // Setting the text in code resizes the view too.
  void setText(const std::string& text);
  const FontRef& font() const { return inner_->font(); }
  void setFont(FontRef font);
  int minNumberOfLines() const { return minLines_; }
  void setMinNumberOfLines(int lines);
  int maxNumberOfLines() const { return maxLines_; }
  void setMaxNumberOfLines(int lines);
  bool animateHeightChange = true;
  // Hands the placeholder-like hint to a screen that draws one ("" none).
  std::string placeholder;

  // The height the view takes for its text now.
  double fittingHeight() const;
  // Resizes to the text (what each change does); tells the delegate when
  // the height changes.
  void refreshHeight();

  bool becomeFirstResponder() { return inner_->becomeFirstResponder(); }
  bool resignFirstResponder() { return inner_->resignFirstResponder(); }
  bool isFirstResponder() const { return inner_->isFirstResponder(); }

  void layoutSubviews() override;
  void didMoveToSuperview() override;
  std::string displayedText() const override { return inner_->text().empty() ? placeholder : ""; }

 private:
  class Relay;
  void attachParts();
  double heightForLines(int lines) const;

  std::shared_ptr<TextView> inner_;
  std::shared_ptr<Relay> relay_;
  int minLines_ = 1;
  int maxLines_ = 3;
};

}  // namespace platform::ui
