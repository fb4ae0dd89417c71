/*
 * Sizes renderbuffer storage from the layer's bounds and turns each presented picture into the
 * layer's contents.
 */
#include "platform/media/gl_layer.h"

#include <cmath>

namespace platform {

// Rounds to the nearest pixel: 100.3 points at scale 2 give 201.
int GLLayer::drawablePixelWidth() const { return static_cast<int>(std::lround(bounds().size.width * contentsScale)); }

int GLLayer::drawablePixelHeight() const {
  return static_cast<int>(std::lround(bounds().size.height * contentsScale));
}

void GLLayer::presentPicture(PixelBuffer picture) {
  setContents(Image::Make(std::move(picture), contentsScale > 0 ? contentsScale : 1));
  ++presented_;
}

}  // namespace platform
