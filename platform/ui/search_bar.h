// Search bars: a rounded search field with a placeholder on a grey bar, and
// a cancel button that the bar shows or hides (animated: the field narrows
// or widens over kSearchBarAnimationSeconds, recorded like any animation).
//
// The delegate hears begin and end of editing (the field's focus), each
// change of the text by typing, the keyboard's search key and a tap on the
// cancel button. Setting the text in code tells nobody.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text_field.h"
#include "platform/ui/view.h"

namespace platform::ui {

class SearchBar;

inline constexpr double kSearchBarAnimationSeconds = 0.25;

class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(SearchBar& /*bar*/) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar& /*bar*/) {}
  virtual bool searchBarShouldEndEditing(SearchBar& /*bar*/) { return true; }
  virtual void searchBarTextDidEndEditing(SearchBar& /*bar*/) {}
  virtual void searchBarTextDidChange(SearchBar& /*bar*/, const std::string& /*text*/) {}
  virtual void searchBarSearchButtonClicked(SearchBar& /*bar*/) {}
  virtual void searchBarCancelButtonClicked(SearchBar& /*bar*/) {}
};

class SearchBar : public View {
 public:
  explicit SearchBar(const Rect& frame = {});
  ~SearchBar() override;
  std::string className() const override { return "SearchBar"; }

  std::weak_ptr<SearchBarDelegate> delegate;

  std::string text() const { return field_->text(); }
  void setText(const std::string& text) { field_->setText(text); }
  std::string placeholder() const { return field_->placeholder(); }
  void setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }
  KeyboardType keyboardType() const { return field_->keyboardType; }
  void setKeyboardType(KeyboardType type) { field_->keyboardType = type; }
  Color barTintColor() const { return backgroundColor(); }
  void setBarTintColor(const Color& color) { setBackgroundColor(color); }

  // The cancel button: hidden at first; its title "Cancel" until set.
  bool showsCancelButton() const { return showsCancel_; }
  void setShowsCancelButton(bool shows, bool animated = false);
  void setCancelButtonTitle(const std::string& title);
  std::string cancelButtonTitle() const { return cancel_->titleForState(kControlStateNormal); }
  const std::shared_ptr<Button>& cancelButton() const { return cancel_; }

  // The inner field that takes the typing.
  const std::shared_ptr<TextField>& searchField() const { return field_; }

  bool becomeFirstResponder();
  bool resignFirstResponder() { return field_->resignFirstResponder(); }
  bool isFirstResponder() const { return field_->isFirstResponder(); }

  void layoutSubviews() override;
  void didMoveToSuperview() override;
  std::string displayedText() const override { return ""; }

 private:
  class FieldDelegate;
  Rect fieldFrame() const;
  void attachParts();
  std::shared_ptr<SearchBarDelegate> liveDelegate() const { return delegate.lock(); }

  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancel_;
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  bool showsCancel_ = false;
};

}  // namespace platform::ui
