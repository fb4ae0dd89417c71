/*
 * Keeps one on/off flag: a tap flips it through setOn, which asks for a redraw, and then reports
 * the change.
 */
#include "platform/ui/switch.h"

#include <algorithm>

#include "platform/foundation/path.h"

namespace platform::ui {

Switch::Switch(const Rect& frame) : Control(MakeRect(frame.origin.x, frame.origin.y, 51, 31)) {}

void Switch::setOn(bool on, bool /*animated*/) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::didTapInside() {
  setOn(!on_, true);
  sendActionsForControlEvents(kControlEventValueChanged);
}

void Switch::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  Rect b = bounds();
  double r = b.size.height / 2;
  Path track;
  track.addRoundedRect(b, r);
  FillPath(ctx, track, on_ ? onTintColor : MakeWhite(0.9));
  Path knob;
  double d = b.size.height - 4;
  // With bounds of 51 by 31 at the origin, d is 27 and the knob starts at 22 when on, at 2 when
  // off.
  double x = on_ ? RectMaxX(b) - 2 - d : RectMinX(b) + 2;
  knob.addEllipseInRect(MakeRect(x, RectMinY(b) + 2, d, d));
  FillPath(ctx, knob, WhiteColor());
  StrokePath(ctx, knob, MakeWhite(0, 0.15), 0.5);
}

}  // namespace platform::ui
