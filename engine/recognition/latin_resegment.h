// Latin word re-segmentation: touching or broken Latin letters of a block's
// words are split again, word by word.
//
//   ResegmentLatinWords()    all Latin words of the block
//   SplitUncertainCell()     picks a splitter for one uncertain cell
//   SplitAtPairedNotches()   cuts at pairs of top and bottom notches
//   PeelTouchingLetters()    peels letters off a cell's left, one at a time
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"

namespace engine {

// Re-segments the Latin words of the current block. Returns 1, or -1 when it
// stopped early at the cell table's limit (the rest stays as it was).
int ResegmentLatinWords(RecognizerContext* context);

// Tries the splitters on cell p, judged against the word's pitch P.
void SplitUncertainCell(RecognizerContext* context, int p, int P);

// Returns a value above 0 when the cell was dealt with, -1 when not, 2 when
// the table filled up. REQUIRES: the glyph profiles are those of cell p read
// from B, with as many top as bottom notches.
int SplitAtPairedNotches(RecognizerContext* context, TextBox B, int p);

// REQUIRES: the glyph profiles are those of cell p read from B.
void PeelTouchingLetters(RecognizerContext* context, TextBox B, int p);

}  // namespace engine
