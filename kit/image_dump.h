// A developer's dump of an image's bitmap.
#pragma once

#include "platform/foundation/image.h"

namespace kit::globalFunction {

// Writes the bitmap's header (height, width, colour space, bits per pixel and
// component, bytes per row, layout flags) to the debug log, then prints
// "Pixel Data:" and one line per row to standard output, each pixel as
// "(XX,XX,...)" of its component bytes in upper-case hexadecimal, pixels
// separated by ", ". Nothing for nullptr.
void imageDump(const platform::Image* image);

}  // namespace kit::globalFunction
