// Finding the text block that holds a box of text and making it current.
//
// Boxes of text (line, character, cell boxes) are kept in full-resolution
// text-region coordinates, as the TextBlock boxes after block mapping. The
// stages that work on a box make its block current first: the five
// current-block fields of the context (curBlockX0, curBlockY0, curBlockWidth,
// curBlockHeight, curBlockImage) then give the block's binary image and the
// offset of the box's local coordinates (x - curBlockX0, y - curBlockY0).
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"

namespace engine {

// Walks the blocks from the last to the first and makes the first one that
// contains box (box.x0 >= x0, box.x1 <= x1 - 1, box.y0 >= y0, box.y1 <= y1 - 1)
// current. Returns 1 when one does; else 0 with curBlockImage null (the other
// four fields keep the first block's values). 0 for a missing argument.
int FindBlockOfBox(RecognizerContext* context, const TextBox* box);

// FindBlockOfBox on the cell's box.
int FindBlockOfCell(RecognizerContext* context, const CharCell* cell);

// Ink pixels of box column x between rows y0 and y1 (exclusive) in the
// current block; a large count when the column lies outside it.
int CurrentBlockColumnInk(const RecognizerContext* context, int x, int y0, int y1);

}  // namespace engine
