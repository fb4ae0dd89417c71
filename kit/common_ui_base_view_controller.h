// commonUIBaseViewController: the base of every kit screen, with the kit's
// way out (back to the screen the caller was on) and the hand-off of a
// successful run's result to the caller's result screen.
#pragma once

#include <memory>
#include <string>

#include "kit/recognize_dict.h"
#include "platform/ui/view_controller.h"

namespace kit {

class commonUIBaseViewController : public platform::ui::ViewController {
 public:
  // A screen that builds its views in code, then setUIControlProperty.
  commonUIBaseViewController();
  // A screen from layouts/`layoutName`.json of `bundle`, then setUIControlProperty.
  commonUIBaseViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle);

  std::string className() const override { return "commonUIBaseViewController"; }

  // From system version 7 the content stays clear of the bars; logs the screen.
  void setUIControlProperty();
  // The kit's default background as the view's lowest subview.
  void setDefaultBackground();
  // Leaves the kit: status and navigation bars shown again, then a pop back
  // to globalResource's backController (which is cleared) when it is still
  // on this screen's stack, else to the stack's root.
  void back2PreviousController();
  // Pops one screen, animated.
  void back();
};

// The caller's side of a successful run, on the main thread: the result
// screen (globalResource's showResultController) is pushed onto `from`'s
// stack, animated, and then, when it adopts cardSDKProtocol and answers
// setRecognizedData, handed the very same dictionary. Without a result
// screen the kit is left (back2PreviousController over `from`'s stack) and
// the dictionary dropped. Returns whether a result screen was pushed.
bool handOffRecognizedResult(platform::ui::ViewController& from, const recognizeDictRef& dict);

// back2PreviousController for any screen on a stack.
void leaveKit(platform::ui::ViewController& from);

}  // namespace kit
