#include "platform/ui/bar_item_view.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

BarTextView::BarTextView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  font = Font::SystemFont(17);
}

double BarTextView::heightForWidth(double width) const {
  return SizeWithFont(text, font, {width, 0}, LineBreakMode::kWordWrap, maxLines).height;
}

void BarTextView::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  if (text.empty() || !font) return;
  Rect b = bounds();
  double h = std::min(heightForWidth(b.size.width), b.size.height);
  Rect r = MakeRect(0, std::floor((b.size.height - h) / 2), b.size.width, h);
  DrawText(ctx, text, r, font, textColor, maxLines == 1 ? LineBreakMode::kTruncateTail : LineBreakMode::kWordWrap,
           alignment, maxLines);
}

BarItemButton::BarItemButton(const Rect& frame) : View(frame) { font = Font::SystemFont(17); }

Size BarItemButton::sizeThatFits(const Size& /*size*/) const {
  if (image) return image->size();
  Size s = MeasureText(title, font);
  return {s.width, std::max(30.0, s.height)};
}

void BarItemButton::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  Rect b = bounds();
  if (image) {
    Size s = image->size();
    ctx.drawImage(MakeRect((b.size.width - s.width) / 2, (b.size.height - s.height) / 2, s.width, s.height),
                  image.get());
    return;
  }
  if (title.empty() || !font) return;
  Size s = MeasureText(title, font);
  Color color = enabled ? (tracking_ ? titleColor.withAlpha(titleColor.alpha * 0.3) : titleColor)
                        : titleColor.withAlpha(titleColor.alpha * 0.35);
  DrawText(ctx, title, MakeRect(0, std::floor((b.size.height - s.height) / 2), b.size.width, s.height), font, color,
           LineBreakMode::kTruncateTail, TextAlignment::kCenter, 1);
}

void BarItemButton::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {
  tracking_ = enabled;
  setNeedsDisplay();
}

void BarItemButton::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
  bool inside = false;
  for (const Touch* t : touches) inside = inside || pointInside(t->locationInView(this), nullptr);
  bool run = tracking_ && inside && enabled;
  tracking_ = false;
  setNeedsDisplay();
  if (run && action) {
    auto keep = shared_from_this();
    auto act = action;
    act();
  }
}

void BarItemButton::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  tracking_ = false;
  setNeedsDisplay();
}

}  // namespace platform::ui
