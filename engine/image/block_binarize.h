// Binarisation of the text blocks.
//
// Every block is normalised (polarity, contrast, illumination), cut into bands
// or strips and those into pieces, and every piece gets its own pair of
// thresholds from its grey statistics. Afterwards each block's pixel buffer
// holds its binary image (0 ink, 255 paper) from the buffer's start.
#pragma once

#include <cstdint>

#include "engine/image/binarization_records.h"
#include "engine/core/recognizer_context.h"

namespace engine {

// Binarises every block of the context in place, from the last to the first.
// Sets TextOrientation to 90 when more than half the blocks are taller than
// wide. Leaves the current-block fields on the first block.
// REQUIRES: every block's pixels hold (h + 5) rows of w bytes, the grey image
// from row 5.
// Returns 1; -5 for a missing context or no blocks; -1 when a block's working
// copy cannot be allocated or the block count is out of range.
int BinarizeBlocks(RecognizerContext* context);

// Inverts the grey image (v -> 255 - v) when more than half of it is dark
// against its local mean (after a 3 x 3 median of the thresholded copy).
// REQUIRES: grey holds rows * cols bytes.
void NormalizeBlockPolarity(uint8_t* grey, int rows, int cols);

// Contrast stretch in column tiles of a block more than 8 times wider than high.
// REQUIRES: grey holds width * height bytes.
void StretchContrastPiecewise(uint8_t* grey, int width, int height);

// Binarise the current block of work (a wide block in bands, a tall block in
// strips) into work->binary, which ends holding only 0 and 255.
// REQUIRES: work->grey and work->binary hold width * height bytes.
// Returns 1; -5 for a missing buffer; -1 for a side outside 1 .. kProfileLength.
int BinarizeHorizontalBlock(BinarizationWork* work);
int BinarizeVerticalBlock(BinarizationWork* work);

// The threshold rule: low and high threshold of a piece from its mean grey, its
// deviation and the reference grey of its band.
// REQUIRES: low and high non-null.
void ChooseThresholdPair(int mean, int deviation, int reference, int* low, int* high);

}  // namespace engine
