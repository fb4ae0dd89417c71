// The road word before a Chinese address's house number, read as a
// look-alike, put back by its glyph.
//
//   FitRoadEndsBeforeNumbers()   路 道 街 巷 before a number and its 号
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than its reading the glyph before a house number may fit a
// road word and still be that word.
inline constexpr int kRoadEndMargin = 300;

// In an address line's decoded path, the Chinese character right before a
// house number (digits followed by 号) that is no road word becomes the road
// word (路 道 街 巷) its glyph fits best, when that fits it within
// kRoadEndMargin of its reading. Returns the characters changed; 0 for a
// line of another field or a missing context or classifier. measure null:
// MeasureCodeDistances.
int FitRoadEndsBeforeNumbers(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
