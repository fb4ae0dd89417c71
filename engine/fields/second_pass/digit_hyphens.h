// Hyphens between the digits of an address number read as blanks.
//
//   RestoreDigitHyphens()   blanks between two digits that holds a short
//                           flat bar at the digits' middle height is '-'
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every blank (or run of blanks) of the path of a company, address, post code or other
// line (field codes 10, 11, 12, 13) that stands between two digits: when the
// columns between the digits hold one short flat bar at their middle height
// and no other ink, the blank is a hyphen ("531 0742" printed "531-0742").
// Returns the blanks changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int RestoreDigitHyphens(LineContext* ctx);

}  // namespace engine
