// The building's name after a Chinese address's house number cut again at
// the line's character pitch, when its cells were cut across its characters.
//
//   RecutBuildingNameAtPitch()   the cells after a house number re-cut
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In an address line's decoded path, a run of cells right after a house
// number (its digits, or its digits and 号) none of which is as wide as the
// line's Chinese characters, one at least far wider, that spans two of them
// (three when the run must hold the 号 as well) is cut again into cells of
// that width: 号 where it is missing, then the two-character word of the
// Chinese word list the new cells' glyphs fit best. The cut is kept when its
// glyphs fit their characters, cell for cell, at most half of
// kBuildingWordMargin worse than the run's glyphs fit their reading (which
// spells nothing, cut across the characters). Returns the runs cut again; 0 for a line of another
// field or a missing context, classifier or word list. measure null:
// MeasureCodeDistances.
int RecutBuildingNameAtPitch(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
