// A result slot's image, cut out of the text blocks of the page.
//
//   CropFieldImage()     the slot's pixels, from the block that holds it
//   IsInkAtPagePoint()   whether a block holds ink at a page point
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Writes rows x cols bytes into destination: the pixels of the slot's box
// (from its left, top corner) in the first block that holds the whole box;
// without such a block 0 where a block holds ink and 255 elsewhere. Columns
// or rows past the holding block are paper (255).
// REQUIRES: destination holds rows x cols bytes.
// Returns 1; -5 for a missing destination or result; -1 for a slot index
// outside 0 .. count - 1 or a non-positive size.
int CropFieldImage(uint8_t* destination, int rows, int cols, const RecognitionResult* result, int slot);

// 1 when the first block whose box holds (px, py) has ink (0) there, else 0
// (also for a missing result).
int IsInkAtPagePoint(int px, int py, const RecognitionResult* result);

}  // namespace engine
