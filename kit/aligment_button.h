// aligmentButton: the kit's button whose alignment insets pull bar buttons
// toward the screen's edges from system version 7 on. Tag 100 marks a left
// bar button, 101 a right one.
#pragma once

#include <string>

#include "platform/ui/button.h"

namespace kit {

inline constexpr int kLeftBarButtonTag = 100;
inline constexpr int kRightBarButtonTag = 101;

class aligmentButton : public platform::ui::Button {
 public:
  explicit aligmentButton(const platform::Rect& frame = {})
      : Button(frame, platform::ui::ButtonType::kCustom) {}
  std::string className() const override { return "aligmentButton"; }

  // The inset a bar button is pulled toward its edge by: always 10.
  float fAligment() const { return 10; }

  // Below version 7 all zero; from 7 on (0, 10, 0, 0) for tag 100,
  // (0, 0, 0, 10) for tag 101 and all zero for any other tag.
  platform::EdgeInsets alignmentRectInsets() const override;
};

}  // namespace kit
