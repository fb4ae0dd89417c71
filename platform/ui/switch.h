// An on/off switch (51 x 31 points). A tap flips it and sends value-changed.
#pragma once

#include "platform/ui/control.h"

namespace platform::ui {

class Switch : public Control {
 public:
  // Only the origin of `frame` counts; the size is 51 x 31 whatever is passed.
  explicit Switch(const Rect& frame = {});
  std::string className() const override { return "Switch"; }
  bool isOn() const { return on_; }
  // Sends no value-changed event, since only didTapInside does that. Code that sets the state must
  // tell others itself if they need to know.
  void setOn(bool on, bool animated = false);
  Color onTintColor = MakeColor(0.3, 0.85, 0.39);
  Size sizeThatFits(const Size& size) const override { (void)size; return {51, 31}; }
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  std::string displayedText() const override { return on_ ? "on" : "off"; }

 protected:
  void didTapInside() override;

 private:
  bool on_ = false;
};

}  // namespace platform::ui
