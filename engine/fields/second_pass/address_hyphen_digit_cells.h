// A hyphen of an address or telephone number touching a digit, or standing
// close before it, the pair read as one wide character ("923-7918" read
// "9234918", "326-2174" read "32&2174").
//
//   SplitHyphenDigitCells()   such a cell cut into its dash and its digit
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In an address line (field code 11) or a number line (IsNumberField:
// telephone, mobile, fax, post code): a cell read as a digit or a mark
// other than a hyphen, set between two digits, whose ink is 1.3 to 2.4
// times the median ink width of the line's other digits (1s left out;
// three of them at least), is cut where one end's ink is a dash (at least
// as wide as high, at most a third of the character height, its middle in
// the middle of the cell's ink rows) and the rest reads as a digit within
// kTrustedNumberDigit (in a number line, a dash after its digit only when
// it meets it by a hair at most: a column of at most one ink pixel at the
// cut); of such cuts
// the one whose digit reads best is taken and the cell becomes the hyphen
// and the digit. Returns the cells split, 0 for a null context, another field
// or a missing classifier.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int SplitHyphenDigitCells(LineContext* ctx);

}  // namespace engine
