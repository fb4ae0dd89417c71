// A clear view that covers an area and reports each touch that ends on it:
// what popovers lay under themselves so that a tap outside closes them.
#pragma once

#include <functional>

#include "platform/ui/view.h"

namespace platform::ui {

class TouchCatcher : public View {
 public:
  explicit TouchCatcher(const Rect& frame = {}) : View(frame) {}
  std::string className() const override { return "TouchCatcher"; }
  // Runs when a touch that began on the catcher itself ends.
  std::function<void()> onTap;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 private:
  bool pressed_ = false;
};

}  // namespace platform::ui
