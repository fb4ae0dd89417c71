// The letter u read as o, or cut in two, told apart by its counter.
//
//   ReadOpenTopOsAsU()     an o whose counter opens through its top is u
//   ReadOpenTopPairsAsU()  a u cut into a stem letter and a y or v is one u
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// For a Latin line: every path cell read as o whose inner blank (the counter
// round its ink's centre) runs up out of the ink's top row, while the ink
// closes it at the foot and on both sides, is read as u. Returns the cells
// changed, 0 for a Chinese line, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadOpenTopOsAsU(LineContext* ctx);

// For a Latin line: every pair of path cells read as a stem letter (t, l, i,
// r) and then y or v whose ink taken together has a counter that opens
// through its top only (as ReadOpenTopOsAsU) becomes one cell read as u.
// Returns the pairs joined, 0 for a Chinese line, -1 for a null context.
int ReadOpenTopPairsAsU(LineContext* ctx);

}  // namespace engine
