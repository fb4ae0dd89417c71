/*
 * Measures and draws a label's text inside its insets. Drawing picks the font, works out how many
 * lines fit the height, lays the text out, centres the block vertically and paints the shadow
 * before the text. Empty text measures as zero and draws nothing.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

Label::Label(const Rect& frame) : View(frame), font_(Font::SystemFont(17)) {
  setUserInteractionEnabled(false);
  setContentMode(ContentMode::kRedraw);
}

void Label::setText(const std::string& text) {
  text_ = text;
  setNeedsDisplay();
}

void Label::setFont(FontRef font) {
  font_ = font ? std::move(font) : Font::SystemFont(17);
  setNeedsDisplay();
}

FontRef Label::drawingFont() const {
  if (!adjustsFontSizeToFitWidth || numberOfLines_ != 1) return font_;
  Rect area = InsetRect(bounds(), textInsets());
  double width = TextWidth(text_, font_);
  if (width <= area.size.width || width <= 0) return font_;
  // Scales by the ratio of widths: 17 point text 200 wide in an area of 100 gets 8.5, unless the
  // minimum is larger. Without a minimum the floor is 1 point.
  double size = font_->pointSize() * area.size.width / width;
  return font_->withSize(std::max(size, minimumFontSize > 0 ? minimumFontSize : 1));
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
  Rect area = InsetRect(bounds, textInsets());
  FontRef font = drawingFont();
  if (text_.empty()) return {area.origin, {0, 0}};
  Size s = SizeWithFont(text_, font, {area.size.width, area.size.height}, lineBreakMode_, lines);
  return {area.origin, s};
}

Size Label::sizeThatFits(const Size& size) const {
  if (text_.empty()) return {0, 0};
  EdgeInsets in = textInsets();
  // A single line is measured without regard to the offered width, so the result can be wider than
  // `size`.
  double width = numberOfLines_ == 1 ? 0 : size.width - in.left - in.right;
  Size s = SizeWithFont(text_, font_, {width, 0}, numberOfLines_ == 1 ? LineBreakMode::kClip : lineBreakMode_,
                        numberOfLines_);
  return {s.width + in.left + in.right, s.height + in.top + in.bottom};
}

void Label::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  if (text_.empty()) return;
  Rect area = InsetRect(bounds(), textInsets());
  FontRef font = drawingFont();
  // The small addition keeps a height of exactly two lines from rounding down to one. At least one
  // line is drawn even when the area is too short for it.
  int fit = std::max(1, static_cast<int>(std::floor(area.size.height / font->lineHeight() + 1e-9)));
  int lines = numberOfLines_ > 0 ? std::min(numberOfLines_, fit) : fit;
  TextLayout layout = LayoutText(text_, font, area.size.width, lines, lineBreakMode_);
  // Centred vertically in the text area, as the phone's labels are.
  double y = area.origin.y + (area.size.height - layout.size.height) / 2;
  Rect box = MakeRect(area.origin.x, y, area.size.width, layout.size.height);
  if (shadowColor && !shadowColor->isClear()) {
    DrawTextLayout(ctx, layout, RectOffset(box, shadowOffset.width, shadowOffset.height), font, *shadowColor,
                   alignment_);
  }
  Color color = highlighted_ ? highlightedTextColor_ : textColor_;
  if (!enabled_) color = color.withAlpha(color.alpha * 0.44);
  DrawTextLayout(ctx, layout, box, font, color, alignment_);
}

}  // namespace platform::ui
