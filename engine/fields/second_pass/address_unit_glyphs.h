// The unit after a number of a Chinese address, read as a look-alike, put
// back by its glyph.
//
//   FitAddressNumberUnits()   号 楼 层 室 栋 幢 after a digit, 座 after a letter
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than its reading a glyph after a number may fit a unit and
// still be that unit.
inline constexpr int kNumberUnitMargin = 300;

// In an address line's decoded path, a character right after a digit that is
// neither a digit nor a unit becomes the unit (号 楼 层 室 栋 幢) its glyph fits
// best, when that fits it within kNumberUnitMargin of its reading; one right
// after a building's capital letter becomes 座 so. Returns the characters
// changed; 0 for a line of another field or a missing context or classifier.
// measure null: MeasureCodeDistances.
int FitAddressNumberUnits(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
