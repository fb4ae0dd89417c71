// Reads the screen captures `xwd` writes (X window dumps of true-colour
// screens, 24 or 32 bits a pixel) into RGB pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/image.h"

namespace testsupport {

// The dump's pixels as RGB8; an empty buffer with a reason in *error for a
// file that is no true-colour dump.
platform::PixelBuffer DecodeXwd(const std::vector<uint8_t>& bytes, std::string* error);

// Where `part` (RGB8) lies in `whole` (RGB8) pixel for pixel: true with its
// top-left corner in *x, *y.
bool FindPixels(const platform::PixelBuffer& whole, const platform::PixelBuffer& part, int* x, int* y);

}  // namespace testsupport
