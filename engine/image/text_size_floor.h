// The least height of a text line on the page, scaled to the page's own text.
//
//   TextHeightFloor   the height a block's ink or a word needs to be text
#pragma once

namespace engine {

// The floor (in pixels) under which ink is not a text line, from the heights
// of the page's blocks or words (n of them, unordered; the array is sorted in
// place). See the comment in text_size_floor.cpp.
int TextHeightFloor(int* heights, int n, int fixedFloor);

}  // namespace engine
