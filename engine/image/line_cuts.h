// Cutting a text line (or column) of a candidate box into character boxes.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Boxes the line list may hold before a cut fails: a cut that would make the
// 999th box fails.
inline constexpr int kMaxLineBoxes = 998;

// Cuts a horizontal line into character boxes appended to set->boxes, walking
// the PieceGrid: index is the candidate's index when the grid has one
// sub-line (the candidate's box is the only piece), else the sub-line number.
// With one sub-line, an underline under a word is erased from the block image
// and the word re-cut, and the new boxes are put in left-to-right order.
// REQUIRES: the candidate's block is current and the grid is set for it.
// Returns 1; -1 on a 100th segment, a 999th box, a single segment over a line
// of several pieces or much wider than high, or without a current image; -5
// for a missing argument.
int CutLineIntoCharBoxes(RecognizerContext* context, LineSet* set, int index);

// The same for vertical text, sub-column j, walking the pieces from the
// bottom up; close segments are merged into characters.
int CutColumnIntoCharBoxes(RecognizerContext* context, LineSet* set, int j);

// For a line whose front or tail holds two small lines stacked beside larger
// text: re-cuts that part as two lines and records the part boundaries in
// wordBoxStart entries 101 and 102. candidate is the line's index in boxes;
// its run starts at wordBoxStart[100].
// Returns 1 when it re-cut, else 0.
int SplitStackedLinePart(RecognizerContext* context, LineSet* set, int candidate);

// Appends an alive box; false when the list holds kMaxLineBoxes.
bool AppendLineBox(LineSet* set, const TextBox& box);

}  // namespace engine
