// A label whose text carries simple markup: <font size=N color=#RRGGBB>...</font>
// and <b>...</b> change the runs inside them. The text is kept with its
// markup; what shows is the runs on one baseline a line ("\n" breaks).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/label.h"

namespace platform::ui {

struct TextRun {
  std::string text;
  FontRef font;
  Color color;
};

// The runs of marked-up `text` over `font` and `color`. Unknown tags and
// broken markup show as written.
std::vector<TextRun> ParseRichText(const std::string& text, const FontRef& font, const Color& color);
// The text without its markup.
std::string PlainRichText(const std::string& text);
// The size of the runs (widest line x the lines' heights), rounded up.
Size MeasureRichText(const std::string& text, const FontRef& font);
// Draws the runs in `rect` (y down), lines centred vertically, aligned.
void DrawRichText(BitmapContext& ctx, const std::string& text, const Rect& rect, const FontRef& font, const Color& color,
                  TextAlignment alignment);

class RichTextLabel : public Label {
 public:
  explicit RichTextLabel(const Rect& frame = {}) : Label(frame) {}
  std::string className() const override { return "RichTextLabel"; }
  std::string plainText() const { return PlainRichText(text()); }
  Size sizeThatFits(const Size& size) const override;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
};

}  // namespace platform::ui
