// Light print on a dark card: the page's polarity, told from its grey levels,
// and the page turned to dark print on light paper before the page stages.
#pragma once

#include <cstdint>

namespace engine {

// True when the cols x rows grey page is light print on a dark ground: in
// 32 x 32 tiles (the page's outer ring of tiles left out), pixels 30 or more lighter than the tile's median outnumber
// those 30 or more darker three to one, and are one in a thousand or more of
// the page.
// REQUIRES: page holds cols * rows bytes (false for a null page or a size of
// 0 or less).
bool PageIsLightOnDark(const uint8_t* page, int cols, int rows);

// v -> 255 - v over the cols x rows page, in place.
void InvertPage(uint8_t* page, int cols, int rows);

}  // namespace engine
