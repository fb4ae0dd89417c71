// A lone straight bar read as a barred letter (f, t), a j, a brace or a
// slash: the second-pass Latin decoders give it back its l (or its i).
//
//   BareStemLetterRescore()   a bare upright bar is l (or i), not f, t or a brace
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// When codes[0] is f, t, j, a brace or a slash and segment [a, e] holds one
// thin upright bar with no ink beside or under it, l (i when a dot stands over
// it) takes codes[0]'s distance (added when missing) and those readings lose
// 400. Returns 1 when
// changed, 0 when not applicable, -1 for bad arguments.
// REQUIRES: codes/distances hold capacity entries; 1 <= *count <= capacity.
int BareStemLetterRescore(const LineContext* ctx, int a, int e, uint16_t* codes, int32_t* distances, int* count,
                          int capacity);

}  // namespace engine
