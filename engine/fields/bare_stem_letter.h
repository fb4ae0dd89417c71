// A lone straight bar read as a barred letter (f, t) or a brace: the
// second-pass Latin decoders give it back its l.
//
//   BareStemLetterRescore()   a bare upright bar is l, not f, t or a brace
#pragma once

#include <cstdint>

#include "engine/fields/line_context.h"

namespace engine {

// When codes[0] is f, t or a brace and segment [a, e] holds one thin upright
// bar with no ink beside it and nothing over or under it, l takes codes[0]'s
// distance (added when missing) and those readings lose 400. Returns 1 when
// changed, 0 when not applicable, -1 for bad arguments.
// REQUIRES: codes/distances hold capacity entries; 1 <= *count <= capacity.
int BareStemLetterRescore(const LineContext* ctx, int a, int e, uint16_t* codes, int32_t* distances, int* count,
                          int capacity);

}  // namespace engine
