// The bands of inked rows in a column range of a decoded line: a glyph's
// parts stacked one over another with clear rows between (an i's stem and
// dot, a stop under a letter's arm).
//
//   RowBand      one band: its lowest and highest row
//   RowInkBands()  the bands of a column range, from the line's foot up
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Rows foot..top (image rows, row 0 the line's foot), both inked.
struct RowBand {
  int foot;
  int top;
};

// Writes the first max bands of rows holding ink in columns first..last
// (clamped to the line) into bands, from the foot up, and returns how many
// bands there are in all (possibly more than max); 0 without ink.
// REQUIRES: ctx not null with its lineImage; bands holds max entries.
int RowInkBands(const LineContext* ctx, int first, int last, RowBand* bands, int max);

}  // namespace engine
