// More of the kit's image conversions: aspect fill, stretch and cropping
// (aspect fit is in image_conversions.h).
#pragma once

#include <memory>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace kit {

enum class ScaleMode { kFit, kFill, kStretch };

// The image drawn upright into a canvas of size pixels (scale 1): scaled by
// min(fx, fy) and centred along the axis with room (fit, the margins left
// transparent), by max(fx, fy) with the overhang cut evenly (fill), or
// stretched over the whole canvas. nullptr for a null image, a non-positive
// size or a canvas the platform cannot make ("could not scale image" logged).
platform::ImageRef ScaleImageInto(const platform::Image* image, const platform::Size& size, ScaleMode mode);

// The canvas ScaleImageInto draws, before its pixels are copied into an
// image: for a caller that reads the pixels once. nullptr as above.
std::unique_ptr<platform::ImageContext> DrawScaledInto(const platform::Image* image, const platform::Size& size,
                                                       ScaleMode mode);

// The image drawn upright into a canvas of size pixels, scaled by
// max(fx, fy) and centred, the overhang cut off evenly on both sides.
// nullptr for a null image, a non-positive size or a canvas the platform
// cannot make ("could not scale image" in the log).
platform::ImageRef imageByScalingProportionallyToMinimumSize(const platform::Image* image, const platform::Size& size);

// The image stretched over the whole canvas of size pixels; nullptr as above.
platform::ImageRef imageByScalingToSize(const platform::Image* image, const platform::Size& size);

// The part of the image's bitmap inside rect (pixels, tag not applied), at
// scale 1. The rectangle is cut to the bitmap; nullptr when nothing is left.
platform::ImageRef imageAtRect(const platform::Image* image, const platform::Rect& rect);

}  // namespace kit
