// Straightening slanted (italic) text in a wide line box.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"

namespace engine {

// Compares the column histogram of the box's ink with histograms sheared by
// 1/3, 1/4 and 1/5 of a column per row and shears the rows of the current
// block image when one is clearly sharper. x0 and x1 of the local box are
// shrunk to the ink and may move with the shear.
// Returns 1; -1 without a current image, for a box 3,600 pixels or more wide
// (with a third of its height) or outside the block, or an empty histogram;
// -5 for a missing argument.
int CorrectBoxSlant(RecognizerContext* context, TextBox* box);

// Shifts each row r of the local box's inner rows by (r - ref) / g columns
// (left for a positive shift) and moves x0 and x1 with the shifted ink.
// Returns 1; -1 without a current image, for g < 1 or a box outside the
// block; -5 for a missing argument.
int ShearBoxRows(RecognizerContext* context, TextBox* box, int g, int ref);

}  // namespace engine
