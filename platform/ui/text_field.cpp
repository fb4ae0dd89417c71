/*
 * Edits and draws a single line of text, with typing and backspace acting at its end. insertText
 * and deleteBackward turn a key into a byte range, and replace asks the delegate, changes the text
 * and announces it. Gaining or losing focus comes as a question (canBeginEditing, canEndEditing)
 * and then a report (didBeginEditing, didEndEditing). Offsets are bytes throughout; characters
 * matter only for bullets and for finding what backspace removes.
 */
#include "platform/ui/text_field.h"

#include "platform/foundation/notification_center.h"

namespace platform::ui {

namespace {

// The number of characters (code points) of UTF-8 text.
size_t CountCharacters(const std::string& text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each code point once,
  // whatever its length.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// The byte where the last character of `text` begins (0 when empty).
size_t LastCharacterStart(const std::string& text) {
  size_t i = text.size();
  // Walks back over continuation bytes to a lead byte. For "a删" (1 + 3 bytes) it passes 3 and 2
  // and stops at 1, so backspace removes the whole character and leaves valid UTF-8.
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

}  // namespace

TextField::TextField(const Rect& frame) : Control(frame), font_(Font::SystemFont(17)) {}

std::string TextField::shownText() const {
  if (!secureTextEntry) return text_;
  std::string bullets;
  // One bullet per code point, not per byte: "a删" shows two bullets, not four.
  for (size_t i = CountCharacters(text_); i > 0; --i) bullets += "\u2022";
  return bullets;
}

void TextField::replace(size_t location, size_t length, const std::string& text) {
  if (location > text_.size()) return;
  // Subtracting instead of adding location and length avoids overflow for a huge length. With 5
  // bytes, location 3 and length 10 become length 2.
  length = std::min(length, text_.size() - location);
  auto d = delegate.lock();
  // A refusal leaves the text untouched and sends neither event nor notification.
  if (d && !d->textFieldShouldChangeCharactersInRangeReplacementString(*this, location, length, text)) return;
  text_.replace(location, length, text);
  setNeedsDisplay();
  // Sent after the change, so that handlers read the new text.
  sendActionsForControlEvents(kControlEventEditingChanged);
  NotificationCenter::defaultCenter().postNotification(kTextFieldTextDidChangeNotification,
                                                       std::static_pointer_cast<View>(shared_from_this()));
}

void TextField::insertText(const std::string& text) {
  if (text.empty()) return;
  replace(text_.size(), 0, text);
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  size_t start = LastCharacterStart(text_);
  replace(start, text_.size() - start, "");
}

void TextField::returnKeyPressed() {
  auto d = delegate.lock();
  // Return inserts nothing here; it only sends the event, and without a delegate it always does.
  if (!d || d->textFieldShouldReturn(*this)) sendActionsForControlEvents(kControlEventEditingDidEndOnExit);
}

bool TextField::canBeginEditing() {
  // A disabled field refuses without asking the delegate.
  if (!isEnabled()) return false;
  auto d = delegate.lock();
  return !d || d->textFieldShouldBeginEditing(*this);
}

bool TextField::canEndEditing() {
  auto d = delegate.lock();
  return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::didBeginEditing() {
  // Clears before the delegate hears of the start, so it already sees the empty text. This
  // bypasses replace: no should-change question and no change event.
  if (clearsOnBeginEditing) text_.clear();
  setNeedsDisplay();
  if (auto d = delegate.lock()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidBegin);
}

void TextField::didEndEditing() {
  setNeedsDisplay();
  if (auto d = delegate.lock()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidEnd);
}

void TextField::drawRect(BitmapContext& ctx, const Rect& rect) {
  Rect area = rect;
  switch (borderStyle) {
    case TextBorderStyle::kNone: break;
    case TextBorderStyle::kLine:
    case TextBorderStyle::kBezel: {
      ctx.setFillColor(borderStyle == TextBorderStyle::kLine ? BlackColor() : GrayColor());
      double w = rect.size.width, h = rect.size.height;
      ctx.fillRect(MakeRect(0, 0, w, 1));
      ctx.fillRect(MakeRect(0, h - 1, w, 1));
      ctx.fillRect(MakeRect(0, 0, 1, h));
      ctx.fillRect(MakeRect(w - 1, 0, 1, h));
      area = RectInset(rect, 4, 0);
      break;
    }
    case TextBorderStyle::kRoundedRect: {
      ctx.setFillColor({0.8, 0.8, 0.8, 1, nullptr});
      ctx.fillRect(rect);
      ctx.setFillColor(WhiteColor());
      // White laid over grey, half a point smaller on each side, leaves a thin grey frame.
      ctx.fillRect(RectInset(rect, 0.5, 0.5));
      area = RectInset(rect, 7, 0);
      break;
    }
  }
  bool placeholder = text_.empty();
  std::string shown = placeholder ? placeholder_ : shownText();
  Color color = placeholder ? Color{0.7, 0.7, 0.72, 1, nullptr} : textColor;
  double lineHeight = font_->lineHeight();
  Rect line = MakeRect(area.origin.x, area.origin.y + (area.size.height - lineHeight) / 2, area.size.width, lineHeight);
  if (!shown.empty()) DrawText(ctx, shown, line, font_, color, LineBreakMode::kTruncateTail, textAlignment, 1);
  if (isFirstResponder()) {
    // The caret after the text.
    double x = line.origin.x + std::min(line.size.width - 2, placeholder ? 0.0 : MeasureText(shown, font_).width);
    // Centred text ends at half the sum of both widths: 40 wide text in a 100 wide line ends at
    // 70.
    if (textAlignment == TextAlignment::kCenter && !placeholder) x = line.origin.x + (line.size.width + MeasureText(shown, font_).width) / 2;
    ctx.setFillColor({0.0, 0.48, 1, 1, nullptr});
    ctx.fillRect(MakeRect(x + 1, line.origin.y, 2, lineHeight));
  }
}

}  // namespace platform::ui
