/*
 * Edits and draws wrapped text inside a scroll view whose content height follows the text. Keys go
 * through insertText or deleteBackward to replace, which asks the delegate, changes the text,
 * resizes the content and then reports the change. Measuring and drawing share layout, so the line
 * breaks that set the content height are also the ones drawn. A new text, font or layout pass
 * measures again.
 */
#include "platform/ui/text_view.h"

#include <algorithm>

#include "platform/foundation/notification_center.h"

namespace platform::ui {

namespace {

// The byte where the last character of `text` begins (0 when empty).
size_t LastCharacterStart(const std::string& text) {
  size_t i = text.size();
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

}  // namespace

TextView::TextView(const Rect& frame) : ScrollView(frame), font_(Font::SystemFont(12)) {
  setBackgroundColor(WhiteColor());
  alwaysBounceVertical = false;
}

void TextView::setDelegate(const std::shared_ptr<TextViewDelegate>& d) {
  // The same object is stored twice: textDelegate_ serves the text messages, the inherited
  // delegate the scrolling ones. Set both together, or the two kinds of message go to different
  // objects.
  textDelegate_ = d;
  delegate = d;
}

void TextView::setText(const std::string& text) {
  text_ = text;
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setFont(FontRef font) {
  font_ = font ? font : Font::SystemFont(12);
  updateContentSize();
  setNeedsDisplay();
}

TextLayout TextView::layout(double width) const {
  // A width of 320 leaves 310 for the text. The floor of 1 keeps the wrapping width positive in a
  // view that has no size yet.
  return LayoutText(text_, font_, std::max(1.0, width - 2 * kTextInsetHorizontal), 0, LineBreakMode::kWordWrap);
}

double TextView::textHeight(double width) const {
  TextLayout l = layout(width);
  size_t lines = std::max<size_t>(1, l.lines.size());  // a break at the end starts a line of its own
  // With a line height of 15, three lines need 45 + 16 = 61; an empty text counts as one line and
  // needs 31.
  return lines * font_->lineHeight() + 2 * kTextInsetVertical;
}

void TextView::updateContentSize() { setContentSize({bounds().size.width, textHeight()}); }

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // The wrapping depends on the width, so a resized view needs a new content height even when its
  // text is unchanged.
  updateContentSize();
}

void TextView::replace(size_t location, size_t length, const std::string& text) {
  if (location > text_.size()) return;
  // Cuts the range at the end of the text; the check above keeps this subtraction from wrapping
  // around.
  length = std::min(length, text_.size() - location);
  auto d = textDelegate();
  if (d && !d->textViewShouldChangeTextInRangeReplacementText(*this, location, length, text)) return;
  // Holds the view until the notification is posted, even if the delegate lets go of it in
  // textViewDidChange.
  auto keep = shared_from_this();
  text_.replace(location, length, text);
  // Must follow the change and precede the delegate call, so that the delegate finds text and
  // content size in step.
  updateContentSize();
  setNeedsDisplay();
  if (d) d->textViewDidChange(*this);
  NotificationCenter::defaultCenter().postNotification(kTextViewTextDidChangeNotification, keep);
}

void TextView::insertText(const std::string& text) {
  // editable is a plain field that can turn false while the view has the focus, so each key checks
  // it again.
  if (text.empty() || !editable) return;
  replace(text_.size(), 0, text);
}

void TextView::deleteBackward() {
  if (text_.empty() || !editable) return;
  size_t start = LastCharacterStart(text_);
  replace(start, text_.size() - start, "");
}

// Taking the path of typed text lets the delegate refuse the break, for example to end editing
// instead.
void TextView::returnKeyPressed() { insertText("\n"); }

bool TextView::canBeginEditing() {
  if (!editable) return false;
  auto d = textDelegate();
  return !d || d->textViewShouldBeginEditing(*this);
}

bool TextView::canEndEditing() {
  auto d = textDelegate();
  return !d || d->textViewShouldEndEditing(*this);
}

void TextView::didBeginEditing() {
  setNeedsDisplay();
  if (auto d = textDelegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didEndEditing() {
  setNeedsDisplay();
  if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
}

void TextView::touchesEnded(const TouchSet&, const Event&) {
  if (editable) becomeFirstResponder();
}

void TextView::drawRect(BitmapContext& ctx, const Rect&) {
  TextLayout l = layout(bounds().size.width);
  double width = bounds().size.width - 2 * kTextInsetHorizontal;
  Rect area = MakeRect(kTextInsetHorizontal, kTextInsetVertical, width, l.lines.size() * l.lineHeight + 1);
  if (!l.lines.empty()) DrawTextLayout(ctx, l, area, font_, textColor, textAlignment);
  if (isFirstResponder()) {
    // The caret after the text.
    double lineHeight = font_->lineHeight();
    // The caret belongs on the last line. Without the test for an empty layout, size() - 1 would
    // wrap around to a huge index.
    size_t line = l.lines.empty() ? 0 : l.lines.size() - 1;
    double x = kTextInsetHorizontal + (l.lines.empty() ? 0 : std::min(width - 2, l.lines.back().width));
    ctx.setFillColor({0.0, 0.48, 1, 1, nullptr});
    // With a line height of 15, the caret on the second line starts at 8 + 15 = 23.
    ctx.fillRect(MakeRect(x + 1, kTextInsetVertical + line * lineHeight, 2, lineHeight));
  }
}

}  // namespace platform::ui
