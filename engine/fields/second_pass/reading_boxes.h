// The boxes of a second reading's units. The reading of a line may drop,
// merge, split or add units ("TR, /,DING" read "TRADING", a label left out
// before a number), so its units no longer stand at the first pass's units
// of the same index; the later rules that measure letter boxes (gaps before
// a comma, a number's digit widths, capitals by height) need each unit's
// own box.
//
//   PlaceReadingOnBoxes()  each unit of a reading on the first-pass boxes it was read from
#pragma once

#include <cstdint>

namespace engine {

/*
 * PlaceReadingOnBoxes
 *   first:   the first-pass text, m units
 *   boxes:   its boxes {x, y, w, h}, one per unit
 *   output:  the reading, n units
 *   placed:  receives a box {x, y, w, h} per unit of output
 * Notes:
 *   1. The reading is aligned with the first-pass text by the fewest units
 *      changed, dropped or added, a unit changed for its look-alike ("l"
 *      for "I", a blank for a stop) counting less than others; units that
 *      agree (case aside) keep their box.
 *   2. Between two units that agree, the reading's units take the
 *      first-pass boxes there one each when they are as many; else they
 *      share their extent in equal parts: a unit read from two pieces
 *      takes both ("rn" as m), two read from one its halves.
 *   3. Units the reading adds where the first pass had nothing share the
 *      blank between the boxes beside them (none wide when they touch).
 *   4. A box without width or height (a blank the first pass set) gives no
 *      extent.
 */
void PlaceReadingOnBoxes(const uint16_t* first, const int32_t (*boxes)[4], int m, const uint16_t* output, int n,
                         int32_t (*placed)[4]);

}  // namespace engine
