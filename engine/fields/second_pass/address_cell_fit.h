// How well the glyph of one path cell of an address fits given characters.
//
//   CodeDistanceFn        the measuring call (MeasureCodeDistances or a test's)
//   PathCellDistances()   distances of path character i's glyph to codes
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The call that measures a glyph's distances to given codes (as
// MeasureCodeDistances: classifier, pixels, height, width, codes, count,
// distances; returns count or 0).
using CodeDistanceFn = int (*)(CharClassifier* classifier, uint8_t* pixels, int height, int width,
                               const uint16_t* codes, int count, int32_t* distances);

// The distances from the glyph of path character i (its columns of the line
// image) to codes, in order, measured by measure (null: MeasureCodeDistances);
// empty when they could not be measured.
// REQUIRES: ctx and path character i exist.
std::vector<int32_t> PathCellDistances(LineContext* ctx, CodeDistanceFn measure, int i,
                                       const std::vector<uint16_t>& codes);

}  // namespace engine
