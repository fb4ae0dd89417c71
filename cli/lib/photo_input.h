// Reading the photo cardscan is given: file, decoding, size checks, and the
// turn to an upright landscape image as the capture flow makes it.
#pragma once

#include <string>

#include "platform/foundation/image.h"

namespace cardscan {

// Smallest photo accepted, either way round: a card must be readable in it.
inline constexpr int kMinPhotoLongSide = 160;
inline constexpr int kMinPhotoShortSide = 120;
// Largest photo accepted: sides and pixels.
inline constexpr int kMaxPhotoSide = 16384;
inline constexpr unsigned long long kMaxPhotoPixels = 64ull * 1000 * 1000;

// Reads and decodes the photo at path and checks its size. Returns the image
// with its orientation tag applied, turned to landscape when it is portrait
// (a quarter turn clockwise); nullptr with a one-line reason in *error for a
// file that cannot be read, is empty, is no JPEG or PNG, is corrupt, or is
// too small or too large.
platform::ImageRef LoadCardPhoto(const std::string& path, std::string* error);

// The image's pixels drawn upright (its tag applied), orientation Up, RGBA.
platform::ImageRef UprightImage(const platform::Image& image);

// A portrait image turned a quarter turn clockwise; a landscape or square
// image itself.
platform::ImageRef LandscapeImage(const platform::ImageRef& image);

// The image's bitmap turned a quarter turn clockwise, orientation Up, in the
// bitmap's own pixel format.
platform::ImageRef QuarterTurnClockwise(const platform::Image& image);

}  // namespace cardscan
