// The kind word a building's name ends in after a Chinese address's house
// number (大厦, 广场, 科技园), read as look-alikes, put back by the glyphs.
//
//   FitBuildingKindWords()   the last two or three characters of the name
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than their reading the glyphs at the end of a building's
// name may fit a building kind word and still be that word.
inline constexpr int kBuildingKindMargin = 400;

// In an address line's decoded path, the run of Chinese characters right
// after a house number (digits and 号) is a building's name; when it does
// not end in a building kind word (大厦 广场 中心 科技园 ...), its last two
// or three characters become the kind word their glyphs fit best, when that
// fits them within kBuildingKindMargin of their reading. Returns the
// characters changed; 0 for a line of another field or a missing context or
// classifier. measure null: MeasureCodeDistances.
int FitBuildingKindWords(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
