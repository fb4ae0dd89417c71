// A digit a brush or Song face's thin stroke cut in two. The thin join of a
// 7's bar and stem (or of any digit's hairline) falls under the
// binarisation's threshold, and the decoder reads each piece as a digit of
// its own: "770" read "7470".
//
//   JoinSplitDigits()   two narrow neighbouring digit cells read as the one digit their joined glyph fits
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In a decoded path (a Chinese address line's, whose house number is
// printed in the card's Chinese face), from path index first on: two
// neighbouring digit cells (neither a 1), one of them no wider than half
// the median ink width of the line's other digits, whose joined ink is no
// wider than that median and a fifth, become one cell read as the digit
// the joined glyph fits best, when it fits that digit better than any
// other by a tenth and within twice the median distance of the line's
// other digits to their readings (distances measured by measure; null:
// MeasureCodeDistances). Returns the cells joined, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int JoinSplitDigits(LineContext* ctx, int first, CodeDistanceFn measure);

}  // namespace engine
