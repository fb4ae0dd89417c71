// Two touching letters of an e-mail or web address read as one letter.
//
//   SplitTouchingPairs()   re-reads such a cell as its two letters
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// For an e-mail (field 7) or web (field 8) line: a path cell read as n, m,
// b, d or h inside a run of lower-case letters is read as the two touching
// letters of that shape (ri, rn, ti, cl, li) when the run then splits into
// known pieces (KnownPieceCount), fewer than the read run does (when it
// splits at all), the whole cell fits the read letter poorly, and its ink,
// cut at one column, fits the two letters clearly better. measure null:
// MeasureCodeDistances. In an e-mail line, then, a cell whose ink fits no
// one character well (or it and the next cell together) is read as any two
// lower-case letters its ink, cut at one column, fits clearly, when the run
// then splits into fewer known pieces. Returns the cells split or cut again,
// or -1 for a null context.
int SplitTouchingPairs(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
