// MyCameraLayer: the camera screen's focus box, a square with four inward
// ticks that pulses briefly where the user tapped and then hides itself.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/bitmap_context.h"
#include "platform/ui/animation.h"
#include "platform/ui/layer.h"

namespace kit {

class MyCameraLayer : public platform::ui::Layer, public platform::ui::AnimationDelegate {
 public:
  std::string className() const override { return "MyCameraLayer"; }

  // The four ticks in white, line width 1.
  void drawInContext(platform::BitmapContext& ctx) override;
  // Shows the box and restarts its pulse (5.4 s group under "cameraAnimation").
  void startIndicatorAnimation();
  // A finished pulse hides the box; an interrupted one leaves it shown.
  void animationDidStop(const platform::ui::Animation& animation, bool finished) override;
};

}  // namespace kit
