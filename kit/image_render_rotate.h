// Images with upright pixels of a chosen size, whatever orientation tag a
// camera or decoder gave them (the kit's image extension "renderAndRotate"),
// and cutting a rectangle out of an image ("Crop").
//
// Canvases are RGBA bitmaps filled before drawing; results are tagged Up at
// scale 1. Sizes are pixel sizes of the bitmap unless said otherwise. Each
// redraw logs the sizes and tags before and after.
#pragma once

#include <optional>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace kit {

// The image redrawn with upright pixels on black: sideways tags exchange
// width and height, mirrored tags are mirrored back. nullptr for nullptr.
platform::ImageRef convertImage2OritationAsDefault(const platform::Image* image);

// The image made upright, then drawn to exactly `size` pixels on black:
// stretched, or, when it is portrait and `rotate` is set, laid on its side
// (a quarter turn counterclockwise) to fill the canvas. nullptr for nullptr
// or a size the platform cannot make.
platform::ImageRef convertImage2DefaultOritation(const platform::Image* image, const platform::Size& size,
                                                 bool rotate);

// The image fitted so that its longer side is `maxSide` (unless that side is
// below `minSide`, when it keeps its size), centred on a canvas at least
// minSide x minSide filled with `background` (black when none), the tag
// applied. nullptr for nullptr.
platform::ImageRef rotateImageToMaxmumSize(const platform::Image* image, unsigned maxSide, unsigned minSide,
                                           const std::optional<platform::Color>& background);

// The image's bitmap drawn onto black at its pixel size (drops
// transparency). nullptr for nullptr.
platform::ImageRef renderImage(const platform::Image* image);

// The part of the image's bitmap inside `rect` (points, multiplied by the
// main screen's scale when that is above 1), clipped to the bitmap; scale 1,
// tagged Up. nullptr for nullptr or nothing left after clipping.
platform::ImageRef crop(const platform::Image* image, const platform::Rect& rect);

}  // namespace kit
