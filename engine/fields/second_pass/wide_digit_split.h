// A number line's touching digits read as one wide digit. Set tight in a
// bold face, two to four digits touch along their height and the decoder
// takes them for one glyph ("90" read "0", "31" read "1"), the number losing
// digits.
//
//   SplitWideDigitCells()   a digit cell several digits wide cut at its weakest ink columns
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In a number line (IsNumberField of the context's field code): every digit
// cell whose ink is n = 2 to 4 times the median ink width of the line's
// other digits (1s left out; three of them at least), from 0.3 less to 0.6
// more, is cut at the column of least ink near each n-th of its ink (for
// more than two, in a dip of the ink), and the pieces are read among the
// digits; when each reads as a digit within a sure distance, the cell
// becomes the n cells. Returns the cells split, 0 for a null context or
// other lines.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int SplitWideDigitCells(LineContext* ctx);

}  // namespace engine
