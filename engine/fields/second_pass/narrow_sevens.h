// The digit one read as seven.
//
//   MedianOtherDigitWidth()    the median ink width of a line's digits but 1s
//   ReadNarrowSevensAsOnes()   a 7 far narrower than the other digits of
//                              its line, or a little narrower and on a
//                              foot, is a 1
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The median ink width of the digits of ctx's path other than 1 and
// leaveOut; 0 for fewer than two of them.
// REQUIRES: ctx not null; its path's columns index lineImage.
int MedianOtherDigitWidth(const LineContext* ctx, uint16_t leaveOut);

// Re-reads every '7' of the path of a number, address, company or other line
// (every field but the name, the title, the e-mail and the web address) that
// stands beside a digit: a 7 whose ink is narrower than 0.7 of the median ink
// width of the line's other digits (1s and 7s left out; two of them at least)
// is a 1 whose flag the reading took for a 7's bar; so is one under 0.8 of
// that width whose lowest rows (an eighth of its height, two at least) spread
// over half its ink width, centred right of its middle (a serif 1's foot).
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadNarrowSevensAsOnes(LineContext* ctx);

}  // namespace engine
