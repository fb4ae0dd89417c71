// Place names of a Chinese address's second reading, fitted to their glyphs.
//
//   FitAddressPlaceNames()   a misread province, city or district put back
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Extra distance, summed over a place name's characters, that a name of the
// table may cost its glyphs beyond the reading it replaces.
inline constexpr int kPlaceNameMargin = 450;

// In an address line's decoded path, each place slot (the Chinese characters
// from the line's start or the last place level before them up to a level
// character 省 市 区 县) whose reading names no place of the table takes the
// place name of that level and length whose characters the slot's glyphs fit
// best, when they fit it within kPlaceNameMargin of the reading. So does a
// road slot (up to 路 街 道) whose road name is no word of the context's word
// list. Returns the
// number of characters changed; 0 for a line of another field, a missing
// context or classifier. measure null: MeasureCodeDistances.
int FitAddressPlaceNames(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
