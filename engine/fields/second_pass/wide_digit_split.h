// A number line's two touching digits read as one wide digit. Set tight in
// a bold face, two digits touch along their height and the decoder takes
// them for one glyph ("90" read "0"), the number losing a digit.
//
//   SplitWideDigitCells()   a digit cell two digits wide cut at its weakest ink column
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In a number line (IsNumberField of the context's field code): every digit
// cell whose ink is 1.7 to 2.6 times the median ink width of the line's
// other digits (1s left out; three of them at least) is cut at the column of
// least ink in the middle third of its ink, and both halves are read among
// the digits; when both read as a digit within a sure distance, the cell
// becomes the two cells. Returns the cells split, 0 for a null context or
// other lines.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int SplitWideDigitCells(LineContext* ctx);

}  // namespace engine
