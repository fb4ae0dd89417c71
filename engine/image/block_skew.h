// A text block's own residual skew and the check that it may be turned by it.
//
// Angles are half degrees. Both work on the binarised reduced page the layout
// reads (0 ink, 255 paper, 128 outside the page after a rotation).
#pragma once

#include <cstdint>

#include "engine/core/text_box.h"

namespace engine {

// The block's own skew, -3 .. 3 half degrees (0 for none), found as the angle
// whose projection profile is most peaked (large blocks) or narrowest (others);
// 180 for an empty profile of a large block.
// REQUIRES: image holds cols * rows bytes.
int EstimateBlockSkew(const uint8_t* image, const TextBox& box, int cols, int rows);

// 1 when the block may be turned by angle: its corners turned stay on the page
// and no border line of it cuts through text; the box is then grown to hold the
// turned block. 0 otherwise (box untouched).
// REQUIRES: image holds cols * rows bytes.
int CheckRotatedBlockCorners(const uint8_t* image, TextBox* box, int cols, int rows, int angle);

}  // namespace engine
