// Whether a preview shows anything at all: a photo of a bare surface (a
// table, a wall) has no card edge and no mark that the corner search or the
// recognition could read, and is answered without either.
#pragma once

#include <cstdint>
#include <vector>

namespace cardscan {

// The largest difference, in any of the three channels, between the means
// of two 8 x 8 blocks of a packed 3-byte preview of cols x rows pixels; 255
// for a preview of the wrong size.
int PreviewBlockSpread(const std::vector<uint8_t>& preview, int cols, int rows);

// Spreads up to this are a bare surface: the grain of a table or a wall, a
// gentle shading. A card's edge or a line of print spreads the block means
// far more (see the measurement in the tests).
inline constexpr int kBlankPreviewSpread = 24;

}  // namespace cardscan
