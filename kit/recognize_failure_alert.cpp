/*
 * Shows the failure alert and turns its button taps into navigation. showrecognizeResult builds
 * the alert around a weakly held delegate, so the caller has to keep that delegate alive; the
 * handler's indices 0, 1 and 2 rely on the title order Hint, Retake, Close.
 */
#include "kit/recognize_failure_alert.h"

#include "kit/common_ui_base_view_controller.h"
#include "kit/help_view_controller.h"
#include "kit/kit_resources.h"
#include "platform/ui/navigation_controller.h"

namespace kit {

std::string recognizeFailureMessageKey() {
  // The whole text is the lookup key: changing even a space or line break here makes a different
  // key.
  return "1 fuzzy image will cause the recognition failure. Photo shoot time line is not good, focusing not or the "
         "trembling of the hands when shooting might cause the picture fuzzy.\n"
         "2 complex background or not look clean business card is easy to identify the failure of.\n"
         " 3 with special print business card is easy to identify the failed.\n"
         " 4 shooting mode.";
}

void recognizeFailureAlertDelegate::alertViewClickedButtonAtIndex(platform::ui::AlertView& /*alert*/, int index) {
  // The alert can outlive its screen; a tap after that does nothing. Off a stack, Hint and Retake
  // do nothing either, while Close still calls leaveKit.
  auto screen = screen_.lock();
  if (screen == nullptr) return;
  auto nav = screen->navigationController();
  switch (index) {
    case kFailureAlertHint:
      if (nav != nullptr) nav->pushViewController(helpViewController::Make(), true);
      break;
    case kFailureAlertRetake:
      if (nav != nullptr) nav->popViewControllerAnimated(true);
      break;
    case kFailureAlertClose:
      leaveKit(*screen);
      break;
    default:
      break;
  }
}

std::shared_ptr<alertViewWithScrollMessage> showrecognizeResult(
    std::weak_ptr<platform::ui::AlertViewDelegate> delegate) {
  auto alert = std::make_shared<alertViewWithScrollMessage>(
      RecognizeText("Recognize failed reason"), "", std::move(delegate), RecognizeText("Hint"),
      std::vector<std::string>{RecognizeText("Retake"), RecognizeText("Close")});
  alert->setText(RecognizeText(recognizeFailureMessageKey()), platform::Font::SystemFont(20));
  alert->show();
  return alert;
}

}  // namespace kit
