// The whole first recognition pass of a text block and the block text it
// leaves for the field classification.
//
//   RecognizeBlockText()   the pass's stages in order, then the assembly
//   MergeLineEntries()     line entries that line finding left apart, joined
//   AssembleBlockText()    blockText, blockCharInfo, blockCharBox, the offsets
#pragma once

#include "engine/core/recognizer_context.h"

namespace engine {

// Runs the first pass, its corrections and the assembly over the block's
// TextLines (cell count 0 on entry).
// Returns 1; the negative result of RecognizeBlockLines; -1 without TextLines,
// with fewer than 11 cells, 600 or more cells after the Latin re-segmentation,
// fewer than 2 line entries after the corrections, or a text that does not fit.
int RecognizeBlockText(RecognizerContext* context);

// Joins a one-TextWord line to the line beside it and neighbouring TextWords
// of one line when they read as one run of large Latin text.
void MergeLineEntries(RecognizerContext* context);

// Writes the block text from the TextWords' pieces and cells; lineStart[w]
// receives TextWord w's text offset and curLine the TextWord count.
// Returns 1, or -1 when the text would pass kBlockTextUnits (the text is then
// unusable but nothing is written past it).
int AssembleBlockText(RecognizerContext* context);

}  // namespace engine
