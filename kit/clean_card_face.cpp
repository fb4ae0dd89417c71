// The clean card face.
//
// Notes:
//  1. Texts are measured on one line at a maximum width and drawn in that
//     measured box, in a context flipped to a top-left origin, so the
//     positions read as on the screen.
//  2. The phone line never shows a missing part: "(null)" must not reach
//     the picture.
#include "kit/clean_card_face.h"

#include <algorithm>
#include <cmath>

#include "kit/cardmodel/card_side.h"
#include "kit/kit_image_helpers.h"
#include "kit/kit_resources.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/text_layout.h"

namespace kit::globalFunction {

namespace {

constexpr const char* kCleanImageName = "clean.jpg";

// The size of the text on at most `lines` lines of at most `width` points.
platform::Size FitSize(const std::string& text, const platform::FontRef& font, double width, int lines) {
  platform::Size size = platform::SizeWithFont(text, font, {width, 0}, platform::LineBreakMode::kWordWrap);
  size.height = std::min(size.height, lines * font->lineHeight());
  return size;
}

// Draws the text in `rect` (top-left origin) of the context, in black.
void DrawText(platform::BitmapContext& context, const std::string& text, const platform::Rect& rect,
              const platform::FontRef& font) {
  context.saveGState();
  context.translateCTM(0, context.clipBoundingBox().size.height);
  context.scaleCTM(1, -1);
  platform::DrawText(context, text, rect, font, platform::BlackColor(), platform::LineBreakMode::kWordWrap);
  context.restoreGState();
}

// "label: value" of the first phone; nullopt when it has no value.
OptionalText PhoneLine(const singleCardSideContent& side) {
  if (side.cardPhones().empty() || !side.cardPhones().front()) return std::nullopt;
  const commonItem& phone = *side.cardPhones().front();
  if (!IsNonEmpty(phone.strItemValue())) return std::nullopt;
  const OptionalText label = phone.getCardImagePromptLabel();
  return IsNonEmpty(label) ? *label + ": " + *phone.strItemValue() : *phone.strItemValue();
}

}  // namespace

platform::ImageRef createCleanImageBySingleSideCardData(const singleCardSideContent* side) {
  if (side == nullptr) return nullptr;
  const platform::ImageRef background = loadRecognizeImage(kCleanImageName);
  if (!background) {
    platform::DebugLog("clean card face: no image \"clean.jpg\"");
    return nullptr;
  }
  const platform::Size canvas = background->size();
  auto context = platform::BitmapContext::Create(static_cast<int>(std::lround(canvas.width)),
                                                 static_cast<int>(std::lround(canvas.height)));
  if (!context) return nullptr;
  DrawImageInCtx(context.get(), {{0, 0}, canvas}, background.get());

  double nameHeight = 0;
  const std::shared_ptr<nameItem>& name = side->cardNameItem();
  if (name && IsNonEmpty(name->strName)) {
    const platform::FontRef font = platform::Font::SystemFont(67);
    const platform::Size size = FitSize(*name->strName, font, 400, 1);
    DrawText(*context, *name->strName, {{118, 48}, size}, font);
    nameHeight = size.height;
  }
  if (const OptionalText title = side->getDisplayTitle(nullptr); IsNonEmpty(title)) {
    const platform::FontRef font = platform::Font::SystemFont(30);
    DrawText(*context, *title, {{212, 48 + nameHeight}, FitSize(*title, font, 400, 1)}, font);
  }
  if (const OptionalText phone = PhoneLine(*side)) {
    const platform::FontRef font = platform::Font::SystemFont(20);
    DrawText(*context, *phone, {{368, 294}, FitSize(*phone, font, 440, 1)}, font);
  }
  const platform::ImageRef drawn = context->makeImage();
  return convert2JPG(drawn.get());
}

}  // namespace kit::globalFunction
