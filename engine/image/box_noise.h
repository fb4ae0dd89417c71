// Flipping isolated specks inside a box of a binary image.
//
// A pixel that differs from all four of its neighbours inside the box is a
// speck, and so is a run of two or three such pixels; both ink and paper
// specks are flipped (0 <-> 255). Thin lines of four or more pixels stay.
#pragma once

#include <cstdint>

#include "engine/core/text_box.h"

namespace engine {

// Cleans the half-open box [x0, x1) x [y0, y1) of image (rows of rowLength
// bytes, imageHeight rows): corners, then borders, then the interior from the
// bottom row up, right to left. Nothing is done unless the box is at least
// 2 x 2 and lies inside the image.
void CleanBoxNoise(uint8_t* image, int rowLength, int imageHeight, TextBox box);

// The corner and border steps of CleanBoxNoise.
// REQUIRES: the box is at least 2 x 2 and lies inside the image.
void CleanBoxCorners(TextBox box, uint8_t* image, int rowLength);
void CleanBoxBorders(TextBox box, uint8_t* image, int rowLength);

}  // namespace engine
