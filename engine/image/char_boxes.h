// Turning a run of character boxes along a line into a TextWord.
//
// GroupLineBoxes copies a run of boxes, joins the parts of broken characters,
// drops boxes that cannot be characters, finds the gap that separates words
// on this line and cuts the run into WordPieces; SplitWordByHeight then splits
// the TextWord where the size of the characters changes along it and counts
// it as made. The TextWord being built is always words[wordCount].
#pragma once

#include "engine/core/text_box.h"
#include "engine/image/line_records.h"

namespace engine {

// Builds words[wordCount] from boxes[first .. end - 1].
// Returns 1; -1 when no word could be made, when the run holds more than 79
// boxes, or when 100 words are already in use; -5 for a missing set.
int GroupLineBoxes(LineSet* set, int first, int end);

// Merges broken characters of a horizontal run in place; *count is updated.
// Returns 1, or -1 when nothing usable remains.
int MergeBrokenBoxes(TextBox* boxes, int* count);

// The body of GroupLineBoxes on groupBoxes[0 .. count - 1].
// REQUIRES: wordCount < kTextWordSlots.
int BuildWordPieces(LineSet* set, int count);

// Examines words[wordCount] just built, possibly splits it or drops its first
// piece, and advances wordCount past the result.
// Returns 1; -1 when a split would need a 101st word (the word itself stays
// counted); -5 for a missing set or no word under construction.
int SplitWordByHeight(LineSet* set);

// Moves the pieces of words[from] from piece `at` on (0 < at < pieceCount)
// into a new word at words[wordCount] and counts it. Returns false, changing
// nothing, when all 100 words are in use.
bool SplitWordOff(LineSet* set, int from, int at);

}  // namespace engine
