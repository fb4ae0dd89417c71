// A rendered card photo set into a larger photo of the same table, as phones
// frame cards: square or 16:9 photos, the card small in them or lying across.
#pragma once

#include "platform/foundation/image.h"
#include "tests/support/card_renderer.h"

namespace testsupport {

// card's photo, turned a quarter turn clockwise first when across, centred in
// a w x h RGB photo whose margins repeat its border pixels. *offX, *offY (may
// be null) := where the (turned) photo's top-left pixel lands.
// REQUIRES: w, h > 0.
platform::ImageRef FramedCardPhoto(const RenderedCard& card, int w, int h, bool across, int* offX = nullptr,
                                   int* offY = nullptr);

}  // namespace testsupport
