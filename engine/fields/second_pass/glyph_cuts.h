// Connected components and cut columns of a glyph strip, and the removal of
// stray ink from a character cell, for the second-pass line reading.
//
//   FindConnectedComponents()  up to 20 component boxes of a strip
//   FindCutColumns()           candidate cut columns inside a glyph strip
//   CleanCharCell()            whitens ink that is not part of the character
//   TrimEdgeOverhang()         whitens a neighbour's overhang at a strip edge
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

inline constexpr int kMaxComponents = 20;

// A component box in the strip's own rows and columns, inclusive.
struct ComponentBox {
  int left;
  int top;
  int right;
  int bottom;
};

// Components of the width x height strip (0 ink), in the order they finish.
// *count receives their number (at most 20); *largest the index of the one with
// the largest box area (-1 when there is none).
// REQUIRES: boxes holds 20 entries.
void FindConnectedComponents(const uint8_t* image, int width, int height, ComponentBox* boxes, int* count,
                             int* largest);

// Candidate cut columns of the height x width glyph strip, column 0 first;
// *count receives their number.
// REQUIRES: cuts holds width + 1 entries.
void FindCutColumns(const uint8_t* image, int height, int width, int* cuts, int* count, int charHeight);

// Copies columns a..b into the work image and, on a Latin line, whitens the
// ink outside the character's main component. Returns 1 when it changed the
// strip (the candidate box then describes the component), else 0.
int CleanCharCell(LineContext* ctx, int a, int b);

// On the strip of the work image whose first column is line column a: whitens
// the small components at its first or last column that share neither
// columns nor rows with the largest one (a neighbour's hook or tail reaching
// into the cell) and sets the candidate box to the ink left. Returns 1 when it
// changed the strip, else 0.
int TrimEdgeOverhang(LineContext* ctx, int a);

}  // namespace engine
