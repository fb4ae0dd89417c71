// Cutting a text block into bands (strips) and those into pieces.
//
// A wide block is cut across its rows into bands of one or a few text lines,
// each band across its columns into pieces about as wide as the band is high;
// a tall block likewise into strips and pieces. All four cuts read the line
// profiles of BinarizationWork (lineSum, lineStep, lineDarkest, lineBrightest),
// which the caller fills, and write a range list. A list holds at most
// kMaxRanges ranges; a cut that would need more reports a count of 0.
#pragma once

#include "engine/image/binarization_records.h"

namespace engine {

// Bands of the current wide block from lineStep over its rows, into the row-range
// list. *count = number of bands, 0 on overflow.
// REQUIRES: work->height <= kProfileLength; lineStep filled for every row.
void SplitBlockIntoBands(BinarizationWork* work, int* count);

// Strips of the current tall block from lineStep over its columns, into the
// column-range list. *count as above.
// REQUIRES: work->width <= kProfileLength; lineStep filled for every column.
void SplitBlockIntoStrips(BinarizationWork* work, int* count);

// Pieces of the current band (height H) from its column profiles, left to right,
// into the column-range list; *reference = the band's mean column grey (0 when
// there is no piece). *count = 0 when the band holds no usable text or on
// overflow.
// REQUIRES: the four profiles filled for columns 0 .. width - 1.
void SplitBandIntoPieces(BinarizationWork* work, int* count, int* reference, int H);

// Pieces of the current strip (width W) from its row profiles, listed from the
// bottom up, into the row-range list. *count = 0 when 24 rows or fewer carry a
// strong step, or on overflow.
// REQUIRES: the four profiles filled for rows 0 .. height - 1.
void SplitStripIntoPieces(BinarizationWork* work, int* count, int W);

}  // namespace engine
