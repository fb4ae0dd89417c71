// Alert views: a title, a message and buttons in a 270-point panel centred on
// a dimmed window of their own (see popup_view.h for showing, queueing and
// dismissing).
//
// The cancel button, when given, has index 0; the other buttons follow in
// order. Two buttons sit side by side (cancel on the left); one, or three
// and more, are stacked (cancel last). The buttons are subviews of the alert,
// and willPresentAlertView runs after the layout and before the alert shows,
// so a delegate may move the alert and its buttons and add subviews; what it
// does is drawn. Without a delegate a button only closes the alert.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/popup_view.h"
#include "platform/ui/text_field.h"

namespace platform::ui {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void willPresentAlertView(AlertView& /*alert*/) {}
  virtual void didPresentAlertView(AlertView& /*alert*/) {}
  virtual void alertViewWillDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
};

enum class AlertViewStyle { kDefault, kSecureTextInput, kPlainTextInput, kLoginAndPasswordInput };

inline constexpr double kAlertWidth = 270;

class AlertView : public PopupView {
 public:
  // `cancelButtonTitle` may be empty (no cancel button).
  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
            const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles = {});
  std::string className() const override { return "AlertView"; }

  std::string title;
  std::string message;
  std::weak_ptr<AlertViewDelegate> delegate;
  AlertViewStyle alertViewStyle = AlertViewStyle::kDefault;
  // The index of the first button that is not the cancel button (-1: none).
  int firstOtherButtonIndex() const;
  // The text inputs of the style: one for plain and secure input, login (0)
  // and password (1) for login-and-password; nullptr past them. The first
  // takes the focus when the alert has shown.
  std::shared_ptr<TextField> textFieldAtIndex(int index);

 protected:
  void buildLayout(const Rect& bounds) override;
  void willPresent() override;
  void didPresent() override;
  void clicked(int index) override;
  void willDismiss(int index) override;
  void didDismiss(int index) override;

 private:
  int textFieldCount() const;
  std::vector<std::shared_ptr<TextField>> textFields_;
};

}  // namespace platform::ui
