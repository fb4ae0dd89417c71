// Turning an image by an angle, as the kit's image extensions do.
#pragma once

#include "platform/foundation/image.h"

namespace kit {

// The image's bitmap drawn turned by `degrees` (positive turns clockwise on
// screen) about its centre, on a canvas of the bounding box of the image's
// size in points turned by that angle (scale 1, corners left transparent).
// A quarter turn of a w x h bitmap gives an h x w image with nothing cut off.
// nullptr for nullptr or a canvas that cannot be made. Logs the sizes.
platform::ImageRef imageRotatedByDegrees(const platform::Image* image, double degrees);

// imageRotatedByDegrees with the angle in radians.
platform::ImageRef imageRotatedByRadians(const platform::Image* image, double radians);

}  // namespace kit
