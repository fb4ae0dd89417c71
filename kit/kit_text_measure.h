// Text measuring for laying out the kit's labels and buttons, and drawing a
// text into a bitmap context.
//
// Class operations of `globalFunction` (a namespace here). Sizes are in
// points; fonts are the platform's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/color.h"
#include "platform/foundation/font.h"
#include "platform/foundation/geometry.h"

namespace kit::globalFunction {

// The width of the text on one line; 0 for an empty text or no font.
float getStringWidth(const std::string& text, const platform::FontRef& font);

// The size of the text wrapped at word boundaries within `width` and an
// unbounded height. Zero for no font or a width of at most 0; an empty text
// gives (width, the largest float).
platform::Size getStringWidthWithFontWidth(const std::string& text, const platform::FontRef& font, float width);

// As above, the height capped at maxLineNumber x the font's line height.
platform::Size getFitSize(const std::string& text, const platform::FontRef& font, float width, float maxLineNumber);

// The number of lines of the text wrapped within `width`: its fitted height
// (at most 10 lines) divided by the font's point size, rounded up.
int64_t getNumberOfLines(const std::string& text, const platform::FontRef& font, float width);

// Draws the text wrapped at word boundaries into `rect` (top-left origin) of
// the context in the font and colour. The context's state is kept.
void DrawTextInCtx(platform::BitmapContext* context, const platform::Rect& rect, const std::string& text,
                   const platform::FontRef& font, const platform::Color& color);

}  // namespace kit::globalFunction
