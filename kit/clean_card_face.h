// The clean card face: a card side's name, job title and first phone drawn
// at fixed places over the kit image "clean.jpg".
//
// A class operation of `globalFunction` (a namespace here).
#pragma once

#include "platform/foundation/image.h"

namespace kit {
class singleCardSideContent;
}

namespace kit::globalFunction {

// Draws, in black over "clean.jpg" (the canvas takes its size):
//   the name (strName) in the system font of 67 at (118, 48), one line of at
//   most 400 points;
//   the display title in the system font of 30 at x 212, just below the
//   name (y 48 without one), one line of at most 400 points;
//   the first phone as "label: value" in the system font of 20 at (368, 294),
//   one line of at most 440 points; a phone without a value draws no line,
//   one without a label draws its value alone.
// The picture then goes through a JPEG round trip at quality 0.1. nullptr
// for a null side or when "clean.jpg" cannot be loaded.
platform::ImageRef createCleanImageBySingleSideCardData(const singleCardSideContent* side);

}  // namespace kit::globalFunction
