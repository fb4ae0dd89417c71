// Brackets of a telephone number read as the digit one or as a blank.
//
//   ReadBowedOnesAsBrackets()   a 1 of a number line whose stroke bows as a
//                               bracket's and reaches below the digits' foot
//                               is that bracket; a blank over a closing
//                               bracket's bowed ink is that bracket
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads the '1's of the path of a telephone, mobile or fax line (field
// codes 3, 4, 5, 6) whose ink bows as a bracket's does:
//   - a 1 with no digit before it and a digit after it, no '(' open, its
//     ends lying right of its middle by 12/16 of a column or more on average
//     and its foot a row or more below the next digit's, is '(';
//   - a 1 after a digit while a '(' is open (and no ')' right after it), its
//     ends lying left of its middle by 8/16 of a column or more and its foot
//     two rows or more below the feet of the digits beside it, is ')';
//   - so is a blank holding ink there bowed so, as tall as the digit before
//     it and its foot not above the digits'.
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadBowedOnesAsBrackets(LineContext* ctx);

}  // namespace engine
