// The glyphs of a Chinese entry read as junk fitted to a title word at its end.
//
//   int   FitTitleWordEnding()
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"

namespace engine {

// Fits the glyphs of the last two or three of groups (count character-sized
// cells, in order, each read by the full classifier) to the context's Chinese
// title words, and writes the word that fits them best within the margin over
// their codes (confidence kFairCharacter where a code changed). Returns the
// number of cells the word covers, 0 when no word fits (nothing written), -1
// for a bad argument.
int FitTitleWordEnding(RecognizerContext* context, CharCell* groups, int count);

}  // namespace engine
