// The letter u read as o, or cut in two, told apart by its counter.
//
//   ReadOpenTopOsAsU()     an o whose counter opens through its top is u
//   ReadOpenTopPairsAsU()  a u cut into a stem letter and a y or v is one u
//   ReadOpenTopDsAsStems() a d open upward, a dot over its left, is i and a stem
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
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

// For a Latin line: every path cell read as d with a column in the middle
// half of its ink columns whose ink lies only in the lowest quarter of its
// rows (the blank between two stems, open to the top), where the ink left
// of the least inked such column holds, above a clear band, a dot at most a
// third of its height within its body's columns and the ink right of it a
// stem inked on the cell's lowest and highest ink rows, is cut there into i
// and the stem letter (l, t, i) the right piece fits best, measured by
// measure (null: MeasureCodeDistances). Returns the cells cut, 0 for a
// Chinese line, -1 for a null context.
int ReadOpenTopDsAsStems(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
