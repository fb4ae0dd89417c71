// The failure alert of a recognition run: why recognitions fail, and three
// ways on: the capture tips ("Hint"), taking the photo again ("Retake") or
// leaving the kit ("Close").
#pragma once

#include <memory>
#include <string>

#include "kit/alert_view_with_scroll_message.h"
#include "platform/ui/view_controller.h"

namespace kit {

inline constexpr int kFailureAlertHint = 0;
inline constexpr int kFailureAlertRetake = 1;
inline constexpr int kFailureAlertClose = 2;

// The alert's four-line message key (its English text).
std::string recognizeFailureMessageKey();

// The run screen's side of the alert: lays it out when it is presented and
// handles its buttons for the screen it was shown over.
class recognizeFailureAlertDelegate : public platform::ui::AlertViewDelegate {
 public:
  explicit recognizeFailureAlertDelegate(std::weak_ptr<platform::ui::ViewController> screen)
      : screen_(std::move(screen)) {}
  void willPresentAlertView(platform::ui::AlertView& alert) override { layoutAlertForPresenting(alert); }
  // Hint: the tips screen is pushed; Retake: one screen is popped; Close:
  // the kit is left.
  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;

 private:
  std::weak_ptr<platform::ui::ViewController> screen_;
};

// Makes and shows the failure alert ("Recognize failed reason", the message
// in the 20-point system font, buttons Hint, Retake, Close) with `delegate`.
std::shared_ptr<alertViewWithScrollMessage> showrecognizeResult(
    std::weak_ptr<platform::ui::AlertViewDelegate> delegate);

}  // namespace kit
