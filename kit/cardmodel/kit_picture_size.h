// The size a kit picture is shown at: the kit's pictures are drawn at double
// density, so a size taken from one is half its size in pixels, whatever
// scale the image was loaded at.
#pragma once

#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace kit {

// Half the picture's pixel size; zero for nullptr.
inline platform::Size KitPictureSize(const platform::ImageRef& image) {
  if (!image) return {0, 0};
  const platform::Size points = image->size();
  return {points.width * image->scale() / 2, points.height * image->scale() / 2};
}

}  // namespace kit
