// Text measuring and drawing over the platform's text layout.
//
// Notes:
//  1. An empty text measures as the whole width by the largest float, so
//     its fitted height is the line limit: ten lines for getNumberOfLines.
//  2. The fitted height's cap is taken in single precision, as the
//     measuring gives floats.
#include "kit/kit_text_measure.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/foundation/text_layout.h"

namespace kit::globalFunction {

float getStringWidth(const std::string& text, const platform::FontRef& font) {
  if (text.empty() || !font) return 0;
  return static_cast<float>(platform::MeasureText(text, font).width);
}

platform::Size getStringWidthWithFontWidth(const std::string& text, const platform::FontRef& font, float width) {
  if (!font || !(width > 0)) return {};
  if (text.empty()) return {width, FLT_MAX};
  // Height 0 asks the platform for no height limit (the largest float would
  // be counted in lines).
  return platform::SizeWithFont(text, font, {width, 0}, platform::LineBreakMode::kWordWrap);
}

platform::Size getFitSize(const std::string& text, const platform::FontRef& font, float width, float maxLineNumber) {
  platform::Size size = getStringWidthWithFontWidth(text, font, width);
  if (!font) return size;
  const float cap = maxLineNumber * static_cast<float>(font->lineHeight());
  size.height = std::min(size.height, static_cast<double>(cap));
  return size;
}

int64_t getNumberOfLines(const std::string& text, const platform::FontRef& font, float width) {
  if (!font || !(font->pointSize() > 0)) return 0;
  const double h = getFitSize(text, font, width, 10).height;
  const double point = font->pointSize();
  const int64_t n = static_cast<int64_t>(h / point);
  return h > n * point ? n + 1 : n;
}

void DrawTextInCtx(platform::BitmapContext* context, const platform::Rect& rect, const std::string& text,
                   const platform::FontRef& font, const platform::Color& color) {
  if (context == nullptr || !font || text.empty()) return;
  context->saveGState();
  context->translateCTM(0, context->clipBoundingBox().size.height);
  context->scaleCTM(1, -1);
  platform::DrawText(*context, text, rect, font, color, platform::LineBreakMode::kWordWrap);
  context->restoreGState();
}

}  // namespace kit::globalFunction
