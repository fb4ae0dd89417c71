/*
 * Draws a ring of twelve fading spokes and ties the view's visibility to its animating flag.
 * drawRect does not read that flag, so the picture is the same whether running or stopped.
 */
#include "platform/ui/activity_indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/path.h"

namespace platform::ui {

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : View(style == ActivityIndicatorStyle::kWhiteLarge ? MakeRect(0, 0, 37, 37) : MakeRect(0, 0, 20, 20)),
      style_(style) {
  color = style == ActivityIndicatorStyle::kGray ? GrayColor() : WhiteColor();
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivityIndicator::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void ActivityIndicator::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

// While animating only the setting changes, and the next stopAnimating applies it; when stopped it
// takes effect at once.
void ActivityIndicator::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!animating_) setHidden(hides);
}

void ActivityIndicator::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  Rect b = bounds();
  double r = std::min(b.size.width, b.size.height) / 2;
  Point c{RectMidX(b), RectMidY(b)};
  for (int i = 0; i < 12; ++i) {
    // The first spoke points straight up at full alpha; the rest follow clockwise, fading to 0.25
    // + 0.75 / 12 = 0.3125 of it.
    double a = -M_PI / 2 + i * M_PI / 6;
    Path spoke;
    spoke.moveTo({c.x + std::cos(a) * r * 0.45, c.y + std::sin(a) * r * 0.45});
    spoke.lineTo({c.x + std::cos(a) * r * 0.95, c.y + std::sin(a) * r * 0.95});
    StrokePath(ctx, spoke, color.withAlpha(color.alpha * (0.25 + 0.75 * (12 - i) / 12.0)),
               r * 0.16);
  }
}

}  // namespace platform::ui
