// Neighbouring cells of a Chinese line entry cut again by the character
// height, judged by reading: two parts of one character joined, two
// characters cut at the wrong column cut again near their middle.
//
//   RecutCjkCellPairs()   both repairs over one line entry
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Joins, then re-cuts, neighbouring cells of the horizontal entry first ..
// *end - 1 whose characters are height high; *end falls by one per joined
// pair. Returns the pairs changed, or -1 for a bad argument.
// REQUIRES: word's pieces own the entry's cells in order.
int RecutCjkCellPairs(RecognizerContext* context, TextWord* word, int first, int* end, int height);

}  // namespace engine
