// text_size_floor.cpp: the least height of a text line, scaled to the page.
//
//   TextHeightFloor   the height a block's ink or a word needs to be text

#include "engine/image/text_size_floor.h"

#include <algorithm>

namespace engine {

/*
 * TextHeightFloor
 *   heights     the ink heights of the page's blocks (or words); sorted here
 *   n           entries in use (0 or more)
 *   fixedFloor  the floor for print of ordinary size (16: a 7-point line seen
 *               at the usual scale)
 * Returns the floor: half the page's median height, but never above
 * fixedFloor nor under 12.
 * Notes:
 *   1. A card photographed small in a large frame prints its contact lines
 *      12 to 16 pixels high on the page, and a fixed floor of 16 dropped them
 *      whole (telephone, mobile, fax and e-mail lines) before any reading.
 *      Where the page's own lines are that small (the median block about 20
 *      to 30 rows), the floor follows them down.
 *   2. On a card read at the usual scale the median is 32 rows or more and
 *      the floor stays fixedFloor: specks, rule pieces and logo dots under
 *      it are kept out as before.
 *   3. 12 is the lowest: a glyph of 12 rows or fewer is read as a mark
 *      (kMarkGlyphMaxHeight), so lower print could not be read as letters,
 *      and noise that small is common.
 */
int TextHeightFloor(int* heights, int n, int fixedFloor) {
  if (heights == nullptr || n <= 0) return fixedFloor;
  std::sort(heights, heights + n);
  const int median = heights[n / 2];
  constexpr int kLowest = 12;
  return std::clamp(median / 2, std::min(kLowest, fixedFloor), fixedFloor);
}

}  // namespace engine
