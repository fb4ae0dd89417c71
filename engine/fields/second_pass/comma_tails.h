// Commas of a Latin line read as full stops.
//
//   ReadTailedStopsAsCommas()   a '.' taller than wide that reaches below
//                               the foot of the letter before it is ','
//                               (less of both in blurred address print)
//   SplitStopCommaMarks()       a '.' with a tail hanging right of its left
//                               third is a stop and a comma read as one: ".,"
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every '.' of the path of a company, address or other Latin line
// (field codes 10, 11, 13) whose ink is at least 1.2 times as high as wide
// and reaches below the foot of the letter or digit before it (one without a
// descender) by a tenth of the letter height, two rows at least, and has no
// small letter right after it, as ','
// ("3-11-25. Ridge Road" printed "3-11-25, Ridge Road"). Outside company
// lines a '.' no higher than 0.6 of the letter height is also ',' when it
// reaches that depth below the foot and is higher than wide, or one row less
// and is 1.5 times as high as wide (a blurred comma).
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadTailedStopsAsCommas(LineContext* ctx);

// Splits every '.' of the path of a company, address or other Latin line
// (field codes 10, 11, 13) after a letter or digit, whose ink is at least
// nine tenths as wide as high and hangs, right of its left third, a tenth of
// the letter height (two rows at least) below that third's foot, into a '.'
// over its left third and a ',' over the rest ("Rdg. 5" printed "Rdg., 5";
// also after a descender, where no foot of the letter before tells a comma).
// Returns the marks split, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int SplitStopCommaMarks(LineContext* ctx);

}  // namespace engine
