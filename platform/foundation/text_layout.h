// Text measuring, line breaking and drawing.
//
// Lines break where the Unicode line-breaking rules allow (ICU): between
// words in Latin text, between characters in CJK text; a word wider than the
// line is broken between characters. "\n" always breaks. Widths leave out a
// line's trailing spaces. Drawing works in a y-down user space (a view's
// bounds, or a context flipped to a top-left origin).
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/color.h"
#include "platform/foundation/font.h"
#include "platform/foundation/geometry.h"

namespace platform {

enum class LineBreakMode { kWordWrap = 0, kCharWrap, kClip, kTruncateHead, kTruncateTail, kTruncateMiddle };
enum class TextAlignment { kLeft = 0, kCenter = 1, kRight = 2, kJustified = 3, kNatural = 4 };

inline constexpr const char* kEllipsis = "\xE2\x80\xA6";  // "…"

struct TextLine {
  std::string text;  // UTF-8, without the line's trailing spaces and break
  double width = 0;  // points
};

struct TextLayout {
  std::vector<TextLine> lines;
  double lineHeight = 0;
  Size size;  // widest line x (lines x line height), not rounded
};

// The width of `text` on one line (no breaking; "\n" counts as nothing).
double TextWidth(const std::string& text, const FontRef& font);

// Breaks `text` into lines at most `maxWidth` wide (<= 0: unlimited) and at
// most `maxLines` lines (0: any). When lines are left over, the truncating
// modes end the last line with "…" (at its head, middle or tail) and the
// others cut the text there. With one line and no width limit nothing is cut.
TextLayout LayoutText(const std::string& text, const FontRef& font, double maxWidth, int maxLines,
                      LineBreakMode mode = LineBreakMode::kWordWrap);

// The size of `text` on one line, rounded up to whole points.
Size MeasureText(const std::string& text, const FontRef& font);

// The size of `text` broken to fit `constraint` (a width or height <= 0 is
// unlimited): as many lines as fit the height, rounded up to whole points.
Size SizeWithFont(const std::string& text, const FontRef& font, const Size& constraint,
                  LineBreakMode mode = LineBreakMode::kWordWrap, int maxLines = 0);

// Draws `text` broken into `rect` (as many lines as fit its height, at least
// one), aligned, lines from the rect's top. Returns the size drawn.
Size DrawText(BitmapContext& ctx, const std::string& text, const Rect& rect, const FontRef& font, const Color& color,
              LineBreakMode mode = LineBreakMode::kWordWrap, TextAlignment alignment = TextAlignment::kLeft,
              int maxLines = 0);

// Draws one line with the top of its line box at `point`.
void DrawTextAtPoint(BitmapContext& ctx, const std::string& text, const Point& point, const FontRef& font,
                     const Color& color);

// Draws laid-out lines from the top of `rect`, each aligned in its width.
void DrawTextLayout(BitmapContext& ctx, const TextLayout& layout, const Rect& rect, const FontRef& font,
                    const Color& color, TextAlignment alignment);

}  // namespace platform
