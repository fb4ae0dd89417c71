// Commas of a Latin line read as full stops.
//
//   ReadTailedStopsAsCommas()   a '.' taller than wide that reaches below
//                               the foot of the letter before it is ','
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every '.' of the path of a company, address or other Latin line
// (field codes 10, 11, 13) whose ink is at least 1.2 times as high as wide
// and reaches below the foot of the letter or digit before it (one without a
// descender) by a tenth of the letter height, two rows at least, and has no
// small letter right after it, as ','
// ("3-11-25. Ridge Road" printed "3-11-25, Ridge Road").
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadTailedStopsAsCommas(LineContext* ctx);

}  // namespace engine
