// Short dashes between the letters and digits of a line entry that the
// character cutting left without a box.
//
// A hyphen a few pixels high is flatter than any character and the cutting
// drops it with the other flat strokes; the ink stays in the block image,
// alone in the gap between its neighbours' cells.
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Confidence of a dash cell recovered from the image.
inline constexpr int kRecoveredDashConfidence = 90;

// 1 when the ink of the current block between cells a and b (a left of b) is
// one short flat bar at the middle height of the two: a dash. *dash receives
// its exclusive box. 0 otherwise, or without a current block image.
// REQUIRES: the block holding a and b is current (FindBlockOfBox).
int FindDashBetween(const RecognizerContext* context, const CharCell& a, const CharCell& b, CharCell* dash);

// Inserts a '-' cell into every gap of cells first .. end - 1 (the cells of
// word, its pieces holding them consecutively) that lies between two Latin
// letters or digits and holds a dash. The piece of the left cell grows by
// one, the word's pieces are numbered anew from first, and the line entries
// move with the cells.
// Returns the number of dashes inserted, -1 for a missing argument.
int RecoverLineDashes(RecognizerContext* context, TextWord* word, int first, int end);

}  // namespace engine
