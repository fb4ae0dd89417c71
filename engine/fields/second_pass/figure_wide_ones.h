// The digit one read where a wider figure stands.
//
//   ReadFigureWideOnesAgain()   a 1 of a number line as wide as the line's
//                               other figures is read again among the digits
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads among the digits alone every '1' of a number line (landline,
// telephone, fax, mobile) whose ink is 0.8 to 1.0 of the median ink width of
// the line's other digits (1s left out; two of them at least): when the
// first reading is another digit, trusted and better than the 1's, the cell
// takes it.
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadFigureWideOnesAgain(LineContext* ctx);

}  // namespace engine
