// The digit four read as one when its thin diagonal is lost.
//
//   ReadBarredOnesAsFours()   a 1 of a number line whose four's bar was read
//                             into the cell before it is a 4
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every '1' of a number line (landline, telephone, fax, mobile)
// together with the ink just before it, when that ink is a mark cell (a
// bar or stray mark read between two digits) or the right part of a digit
// cell wider than the line's digits: when the wider cell reads as a '4' and
// what is left before it (if anything) as a digit, both readings among the
// digits alone and close enough to be trusted, the 1 becomes a 4 that takes
// the mark's cell or the digit's right part.
// Returns the 1s read as 4s, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadBarredOnesAsFours(LineContext* ctx);

}  // namespace engine
