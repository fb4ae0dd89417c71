// The last leg of an m or n read as l, told by its height against the
// line's small letters.
//
//   JoinShortStemsToArch()  an r or n and a short l after it are one n or m
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// For a Latin line: every path cell read as l or I whose ink is no taller
// than the line's small letters without ascender or descender (a c e m n o
// r s u v w x z, their median height, three at least; 12% allowed) and
// stands on their foot, and whose ink runs on from a cell read as r or n
// just before it, itself as short, is joined with that cell into one, read
// as the one of n, m and u its glyph fits best, measured by measure (null:
// MeasureCodeDistances). Returns the pairs joined, 0 for a Chinese line or
// one without the measure, -1 for a null context.
int JoinShortStemsToArch(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
