// Skew of the reduced page and its small-angle rotation before layout.
//
// Angles are whole numbers of half degrees. A positive skew means the text
// lines descend to the right in stored rows (the row grows with the column).
#pragma once

#include <cstdint>

#include "engine/image/page_geometry.h"

namespace engine {

// Skew of a binary image (0 ink) in half degrees: the angle whose projection
// profile is most peaked, within +-15 degrees for a landscape image, +-5
// otherwise. 180 when no ink projects into the profile; -180 when no angle gives
// a positive spread. 0 when the best angle beyond 3 degrees is not clearly
// better than the level profile. A missing image or a bad size has nothing to
// measure and gives 180 as an empty one does (any error code would read as a skew).
int EstimateSkewAngle(const uint8_t* image, int cols, int rows);

// Rotated size of the reduced page (geometry's reducedCols x reducedRows) turned
// by angle: the width rounded up to a multiple of 4. Returns 1, -5 for a missing
// argument, -1 for an angle outside -6 .. 6 or a page below 5 x 5.
int RotatedPageSize(int angle, const PageGeometry* geometry, int* cols, int* rows);

// Turns the binary reduced page source by angle (-6 .. 6 half degrees) into
// destination: 0 ink, 255 paper inside the page, 128 outside it. Writes the
// rotated size and the full-resolution size (rotated size x factor).
// REQUIRES: destination holds the RotatedPageSize cols x rows bytes.
// Returns 1; -5 when a buffer is missing; -1 for an angle outside -6 .. 6 or a
// page below 5 x 5.
int RotateImage(int angle, const uint8_t* source, uint8_t* destination, PageGeometry* geometry);

}  // namespace engine
