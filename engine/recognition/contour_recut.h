// Re-cutting of tall, uncertain Latin cells along the ink contours of the
// block image: empty columns and clear notches, paper paths from the top or
// the bottom, thin bridges, and flat strokes (dash, underscore, bar) touching
// a letter.
//
//   SplitTouchingCells()         all passes over the cells of a word
//   MeasureColumnInk()           ColumnInkTop / ColumnInkBottom of a cell
//   SplitCellAtContourGap(), SplitCellByDescendingPath(),
//   SplitCellByAscendingPath(), SplitCellAtThinBridge(),
//   SplitOffHorizontalStroke()   the five splitters
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Runs the passes over the word whose cells start at first. A cut adds a
// cell to the table and one to the piece's cell count.
void SplitTouchingCells(RecognizerContext* context, TextWord* word, int first);

// Records the first and last ink row of every block column inside cell i's
// box (its block made current). Returns 1, or 0 when the cell lies in no
// block or its columns do not fit the contour arrays (nothing recorded).
int MeasureColumnInk(RecognizerContext* context, int i);

// Each takes the piece and the index of a cell in it. On a cut the index is
// set to the last cell to go on from (one before the cell for the first
// four, so that the left part is examined again); without a cut it stays.
// REQUIRES: the cell's block is current and its columns measured.
void SplitCellAtContourGap(RecognizerContext* context, WordPiece* piece, int& index);
void SplitCellByDescendingPath(RecognizerContext* context, WordPiece* piece, int& index);
void SplitCellByAscendingPath(RecognizerContext* context, WordPiece* piece, int& index);
void SplitCellAtThinBridge(RecognizerContext* context, WordPiece* piece, int& index);
void SplitOffHorizontalStroke(RecognizerContext* context, WordPiece* piece, int& index);

}  // namespace engine
