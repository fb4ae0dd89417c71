// Ordinal endings set raised after a number in a Latin line ("52nd", "4th").
//
//   ReadRaisedOrdinals()   the raised marks right after a number are its
//                          ordinal ending, written as the number asks
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In the path of an address or other Latin line (field codes 11, 13): the
// run of cells right after a number (blanks narrower than a figure between
// left out) whose ink all lies above the middle of the number's last figure
// and no higher than a quarter of its height above its top, together at least
// six tenths of a figure wide and a quarter of its height high, is the
// number's raised ordinal ending: two cells over its columns reading "st",
// "nd", "rd" or "th" as the number's last two figures ask ("52" raised "nd"
// read as blanks or "n0" gives "52nd").
// Returns the endings written, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadRaisedOrdinals(LineContext* ctx);

}  // namespace engine
