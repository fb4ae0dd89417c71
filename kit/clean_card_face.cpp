// The clean card face.
//
// Notes:
//  1. Texts are measured on one line at a maximum width and drawn in that
//     measured box with a top-left origin, so the positions read as on the
//     screen.
//  2. The phone line never shows a missing part: "(null)" must not reach
//     the picture.
#include "kit/clean_card_face.h"

#include <cmath>

#include "kit/cardmodel/card_side.h"
#include "kit/kit_image_helpers.h"
#include "kit/kit_resources.h"
#include "kit/kit_text_measure.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/font.h"

namespace kit::globalFunction {

namespace {

constexpr const char* kCleanImageName = "clean.jpg";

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
    const platform::Size size = getFitSize(*name->strName, font, 400, 1);
    DrawTextInCtx(context.get(), {{118, 48}, size}, *name->strName, font, platform::BlackColor());
    nameHeight = size.height;
  }
  if (const OptionalText title = side->getDisplayTitle(nullptr); IsNonEmpty(title)) {
    const platform::FontRef font = platform::Font::SystemFont(30);
    const platform::Size size = getFitSize(*title, font, 400, 1);
    DrawTextInCtx(context.get(), {{212, 48 + nameHeight}, size}, *title, font, platform::BlackColor());
  }
  if (const OptionalText phone = PhoneLine(*side)) {
    const platform::FontRef font = platform::Font::SystemFont(20);
    const platform::Size size = getFitSize(*phone, font, 440, 1);
    DrawTextInCtx(context.get(), {{368, 294}, size}, *phone, font, platform::BlackColor());
  }
  const platform::ImageRef drawn = context->makeImage();
  return convert2JPG(drawn.get());
}

}  // namespace kit::globalFunction
