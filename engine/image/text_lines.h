// Finding the text lines of the binarised text blocks.
//
// FindTextLines takes a candidate box per block, splits candidates that hold
// several lines or columns, straightens slanted lines, cleans specks, divides
// long boxes into pieces with their sub-lines, cuts every line into character
// boxes and hands each run of boxes to GroupLineBoxes, which makes a TextWord
// of it. GroupWordsIntoLines (word_grouping.h) runs right after it.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Finds the runs of character boxes of every block into set.
// REQUIRES: the caller has pointed set's arrays and cleared boxCount,
// wordCount and piecesUsed (ResetLineSet).
// Returns 1 when at least two runs were grouped and more than half as many as
// there were candidate boxes; -1 otherwise, or on more than 100 words; -5 for
// a missing argument.
int FindTextLines(RecognizerContext* context, LineSet* set);

// One candidate box per block with enough ink (more than 16 rows and 24
// columns); sets boxCount. Returns the number of candidates, -5 for a missing
// argument.
int FindCandidateBoxes(RecognizerContext* context, LineSet* set);

// Splits candidates holding several lines (or columns) at blank rows (or
// columns). Returns 0 when fewer than two candidates exist, else 1.
int SplitCandidateBoxes(RecognizerContext* context, LineSet* set);

// Points set's arrays at the block pipeline's scratch layout starting at
// scratch and clears its counts: boxes, boxAlive, acceptedBoxes, groupBoxes,
// words and the WordPiece pool at the given offsets.
void ResetLineSet(LineSet* set);

}  // namespace engine
