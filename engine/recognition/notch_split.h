// Notch-pattern rules that take apart a wide, uncertain Latin cell: two or
// three "w" in a row (alone or after "/"), a leading or trailing "w" or "y"
// fused with its neighbour, "rn" / "m", "M", "N", "H", "W", "X" and "K" + "i".
//
//   SplitWithSeveralCuts()   cells with two or more top and bottom notches
//   SplitWithOneCut()        cells with exactly one top or one bottom notch
//
// Both read the glyph profiles of the whole cell (classified just before) and
// cut at glyph columns: a cut at i is made at box column B.x0 + i + 1.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"

namespace engine {

// Returns -1 when no rule applied (the bottom notch list may have been
// filtered), 1 .. 4 when the cell was dealt with.
// REQUIRES: the glyph profiles are those of cell p read from box B.
int SplitWithSeveralCuts(RecognizerContext* context, TextBox B, int p, int P);

// Returns a value above 0 when the cell was dealt with, -1 when not (the cell
// may then have confidence 0 or be merged back).
// REQUIRES: the glyph profiles are those of cell p read from box B.
int SplitWithOneCut(RecognizerContext* context, TextBox B, int p, int P);

}  // namespace engine
