// The letter o and the digit 0 in an address line, told apart by height.
//
//   SizeRoundLetters()   a 0 as short as the small letters is o; a tall o
//                        beside a digit is 0
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every 0 and o of the path of an e-mail or web line (field codes
// 7, 8) by its ink height against the line's small letters and digits.
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int SizeRoundLetters(LineContext* ctx);

}  // namespace engine
