// Shrinking boxes of text to the ink they enclose.
//
// A tightened box is exclusive on all four sides: its ink lies in columns
// x0 + 1 .. x1 - 1 and rows y0 + 1 .. y1 - 1, and its edge lines are the blank
// lines just outside the ink. Small detached appendages at a box's ends (a dot
// above a character, a speck beside it) are cut off on the way.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"

namespace engine {

// Moves y0 and y1 of a box in local coordinates of a binary image (0 ink) with
// rows of rowLength bytes; x0 and x1 are read only.
// REQUIRES: 0 <= x0 <= x1 <= rowLength, 0 <= y0 <= y1, y0 below the image's
// last row and y1 at most its row count.
void TightenBoxVertically(const uint8_t* image, TextBox* box, int rowLength);

// Moves x0 (only rightward) and x1 (only leftward); y0 and y1 are read only.
// REQUIRES: as TightenBoxVertically.
void TightenBoxHorizontally(const uint8_t* image, TextBox* box, int rowLength);

// Shrinks the cell's box to its ink in the current block (make it current with
// FindBlockOfCell first). Nothing happens when curBlockImage is null or the
// box does not lie within the current block.
void TightenCellBox(RecognizerContext* context, CharCell* cell);

// TightenCellBox on a plain box in region coordinates, with the current block
// as it stands.
void TightenBox(RecognizerContext* context, TextBox* box);

}  // namespace engine
