// Which way the text of a card stands: the TextWords with the largest
// characters are read at all four turns, and the turn under which their
// characters read best wins.
//
//   DetectTextOrientation()   the vote over the largest TextWords
//   VoteLineOrientation()     the vote of one TextWord
//   AddLetterVote(), AddCjkVote()   one reading's weight
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Undecided value of orientationResult.
inline constexpr int kOrientationUndecided = -90;

// Sets orientationResult to 0, 90, 180 or 270, or kOrientationUndecided when
// no TextWord decides; resets curLine to 0. Uses the cell array from index 0
// as scratch (the caller clears the cell count afterwards).
// REQUIRES: context->cells holds kMaxCharCells cells; the TextLines are found.
void DetectTextOrientation(RecognizerContext* context);

// Votes on word's character boxes; *decided is 1 when orientationResult was
// set, else 0.
void VoteLineOrientation(RecognizerContext* context, const TextWord* word, int* decided);

// Adds one reading of confidence c at turn index K (0: 0, 1: 180, 2: 90,
// 3: 270) to score and strong (4 entries each).
void AddLetterVote(int c, int* score, int* strong, int K);
void AddCjkVote(int c, int* score, int* strong, int K);

}  // namespace engine
