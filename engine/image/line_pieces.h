// Cutting a candidate line box into pieces and finding the stacked sub-lines
// (or side-by-side sub-columns) inside each piece.
//
// A long box is cut into pieces of 300 pixels along its length; inside each
// piece the blank bands between stacked text lines give its sub-lines, and the
// sub-lines of neighbouring pieces are aligned so that sub-line j of every
// piece belongs to the same text line. The result is the context's PieceGrid,
// in local coordinates of the current block, read by the character-box
// cutters of the line finder.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"

namespace engine {

// Fills the PieceGrid for the local box (wide when h - 1 < w, else tall).
// Returns 1; -1 without a current block image (or a box outside the block);
// -5 for a missing argument.
int SplitLineIntoPieces(RecognizerContext* context, const TextBox* box);

// The sub-line search of a wide box whose pieces are set in the grid.
// Returns 1; -1 without a current block image; -5 for a missing argument.
int SplitPiecesIntoRows(RecognizerContext* context, const TextBox* box);

// The same for a tall box: sub-columns from the right edge leftward.
int SplitPiecesIntoColumns(RecognizerContext* context, const TextBox* box);

}  // namespace engine
