// box_lookup.cpp: the text block that holds a box of text.
//
//   FindBlockOfBox    make the block holding a box current
//   FindBlockOfCell   the same for a character cell
//
// Every stage after block binarisation that works on a box of text starts
// here: the block found gives the binary image and the local coordinates the
// tightening, cleaning and cutting routines read.

#include "engine/image/box_lookup.h"

#include "engine/image/layout_records.h"

namespace engine {

/*
 * FindBlockOfBox
 *   context  block part: blocks, blockCount; the current-block fields are set
 *   box      a box of text in region coordinates
 * Returns 1 when a block contains the box (it is left current); 0 when none
 * does, or for a missing argument, with curBlockImage null.
 * Notes:
 *   1. The walk goes from the last block to the first, so that of two
 *      overlapping blocks the one later in the list wins.
 *   2. The current-block fields are set from each block before its test: when
 *      no block contains the box, x0, y0, width and height are those of the
 *      first block of the list and only the image is cleared, so that callers
 *      skip the box.
 *   3. A box touching a block's right or bottom edge line (box.x1 = block.x1)
 *      is not contained: the box's own edge line must lie inside the block.
 *   4. A block count outside 0 .. kTextBlockSlots or a missing block record is
 *      treated as no block at all rather than read.
 */
int FindBlockOfBox(RecognizerContext* context, const TextBox* box) {
  if (context == nullptr) return 0;
  context->curBlockImage = nullptr;
  if (box == nullptr) return 0;
  int n = context->blockCount;
  if (n < 0 || n > kTextBlockSlots) n = 0;
  for (int i = n - 1; i >= 0; --i) {
    const TextBlock* block = context->blocks[i];
    if (block == nullptr) continue;
    context->curBlockX0 = block->x0;
    context->curBlockY0 = block->y0;
    context->curBlockWidth = block->x1 - block->x0 - 1;
    context->curBlockHeight = block->y1 - block->y0 - 1;
    context->curBlockImage = block->pixels;
    context->curBlockBinary = block->pixels;
    if (box->x0 >= block->x0 && box->x1 <= block->x1 - 1 && box->y0 >= block->y0 &&
        box->y1 <= block->y1 - 1 && block->pixels != nullptr) {
      return 1;
    }
  }
  context->curBlockImage = nullptr;
  return 0;
}

/*
 * FindBlockOfCell
 *   context  block part
 *   cell     a character cell; only its box is read
 * Returns as FindBlockOfBox.
 */
int FindBlockOfCell(RecognizerContext* context, const CharCell* cell) {
  if (context == nullptr) return 0;
  if (cell == nullptr) {
    context->curBlockImage = nullptr;
    return 0;
  }
  const TextBox box{cell->x0, cell->x1, cell->y0, cell->y1};
  return FindBlockOfBox(context, &box);
}

/*
 * CurrentBlockColumnInk
 *   context  the current block
 *   x        a box column
 *   y0, y1   box rows, both left out
 * Returns the ink pixels; a large count when the column lies outside the
 * block or no block is current.
 */
int CurrentBlockColumnInk(const RecognizerContext* context, int x, int y0, int y1) {
  const int bx = x - context->curBlockX0;
  if (context->curBlockImage == nullptr || bx < 0 || bx >= context->curBlockWidth) return 1 << 20;
  int ink = 0;
  for (int y = y0 + 1; y < y1; ++y) {
    const int by = y - context->curBlockY0;
    if (by < 0 || by >= context->curBlockHeight) continue;
    if (context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] == 0) ++ink;
  }
  return ink;
}

}  // namespace engine
