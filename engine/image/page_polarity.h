// Light print on a dark card: the page's polarity, told from its grey levels,
// and the page turned to dark print on light paper before the page stages.
#pragma once

#include <cstdint>

namespace engine {

// True when the cols x rows grey page is light print on a dark ground: its
// grey levels span 60 or more between the 1st and 99th percentiles, and
// three fifths or more of its pixels lie below the middle of that span.
// REQUIRES: page holds cols * rows bytes (nothing is read when either is 0
// or less; false then).
bool PageIsLightOnDark(const uint8_t* page, int cols, int rows);

// v -> 255 - v over the cols x rows page, in place.
void InvertPage(uint8_t* page, int cols, int rows);

}  // namespace engine
