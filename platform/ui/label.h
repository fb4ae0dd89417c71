// Labels: text drawn in a view, vertically centred, with alignment, any
// number of lines, a line-break mode and an optional shadow. Labels take no
// touches by default.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/font.h"
#include "platform/foundation/text_layout.h"
#include "platform/ui/view.h"

namespace platform::ui {

class Label : public View {
 public:
  explicit Label(const Rect& frame = {});
  std::string className() const override { return "Label"; }

  const std::string& text() const { return text_; }
  virtual void setText(const std::string& text);
  const FontRef& font() const { return font_; }
  void setFont(FontRef font);  // nullptr: the system font of 17
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; setNeedsDisplay(); }
  const Color& highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(const Color& color) { highlightedTextColor_ = color; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool h) { highlighted_ = h; setNeedsDisplay(); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; setNeedsDisplay(); }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; setNeedsDisplay(); }
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode m) { lineBreakMode_ = m; setNeedsDisplay(); }
  int numberOfLines() const { return numberOfLines_; }  // 0: as many as fit
  void setNumberOfLines(int n) { numberOfLines_ = n < 0 ? 0 : n; setNeedsDisplay(); }
  // A shadow drawn under the text, offset in points (none by default).
  std::optional<Color> shadowColor;
  Size shadowOffset{0, -1};
  // Shrinks the font (down to minimumFontSize) so that one line fits the width.
  bool adjustsFontSizeToFitWidth = false;
  double minimumFontSize = 0;

  // The insets the text is drawn within (zero for plain labels).
  virtual EdgeInsets textInsets() const { return {}; }

  // The rect the text takes in `bounds` for `lines` lines at most (0: any).
  virtual Rect textRectForBounds(const Rect& bounds, int lines) const;
  Size sizeThatFits(const Size& size) const override;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  std::string displayedText() const override { return text_; }
  bool isShownDisabled() const override { return !enabled_; }

 protected:
  // The font used for drawing (shrunk when asked to fit the width).
  FontRef drawingFont() const;

 private:
  std::string text_;
  FontRef font_;
  Color textColor_ = BlackColor();
  Color highlightedTextColor_ = WhiteColor();
  bool highlighted_ = false;
  bool enabled_ = true;
  TextAlignment alignment_ = TextAlignment::kLeft;
  LineBreakMode lineBreakMode_ = LineBreakMode::kTruncateTail;
  int numberOfLines_ = 1;
};

// A label that draws its text within insets.
class InsetLabel : public Label {
 public:
  explicit InsetLabel(const Rect& frame = {}) : Label(frame) {}
  std::string className() const override { return "InsetLabel"; }
  EdgeInsets textInsets() const override { return insets_; }
  void setTextInsets(const EdgeInsets& insets) { insets_ = insets; setNeedsDisplay(); }

 private:
  EdgeInsets insets_;
};

}  // namespace platform::ui
