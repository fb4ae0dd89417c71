// Cuts around a hyphen that touches the digit after it in a phone number.
//
//   AddDigitHyphenCuts()   a number line's joined hyphens get cells of their own
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In a number line (IsNumberField), every run of columns whose only ink is
// one stroke in the middle of the digits, at least 0.42 digit heights wide
// and touching the ink of the digit after it, becomes a cell of its own:
// fixed cuts before and after the run, none inside it. A run that crosses a
// stem and goes on beyond it (the bar of a '+' or a '4') or that would leave
// less than half a digit height of ink after it (a '4' whose bar it holds)
// is left alone. Returns the runs cut, 0 for other lines, -1 for a null
// context.
// REQUIRES: the line metrics are estimated (EstimateLineMetrics: bottomLine
//           the digits' top, meanLine their foot) and the column ink computed.
int AddDigitHyphenCuts(LineContext* ctx);

}  // namespace engine
