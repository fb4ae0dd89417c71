// Edge maps of grey images: gradient edges with hysteresis, gap bridging and
// removal of small or non-text edge components.
//
// Edge maps hold 0 for an edge pixel and 255 for no edge. Every operation
// works in place and takes its scratch from the caller's buffer after the map.
#pragma once

#include <cstdint>

#include "engine/image/letter_strokes.h"

namespace engine {

// Where BinarizeByGradient takes its strongest gradient M.
enum class StrongestFrom {
  kMiddle,  // the middle half of the rows and three quarters of the columns
  kWhole,   // every row and column but the outermost three
};

// Replaces the grey image at the start of buffer by its edge map (central
// differences, L1 magnitude, non-maximum suppression, hysteresis between
// trunc(M * highFactor) and a low threshold of highFactor's result * lowFactor,
// M the strongest gradient in the middle of the image, or in the whole of it).
// REQUIRES: buffer holds 5 * rows * cols bytes; the bytes after the map are scratch.
// Returns 1; -5 when buffer is missing; -1 when rows or cols is not positive.
int BinarizeByGradient(uint8_t* buffer, int cols, int rows, float highFactor,
                       float lowFactor, StrongestFrom from = StrongestFrom::kMiddle);

// Drops isolated edge pixels and closes one-pixel gaps at line ends, in place.
// REQUIRES: map holds rows * cols bytes.
// Returns 1; -5 when map is missing; -1 when rows or cols is not positive.
int BridgeEdgeGaps(uint8_t* map, int cols, int rows);

// Bridges gaps, then erases every 8-connected edge component whose bounding box
// is narrower than cols / divisor and lower than rows / divisor.
// REQUIRES: buffer holds 6 * rows * cols bytes; the bytes after the map are scratch.
// Returns 1; -5 when buffer is missing; -1 for non-positive sizes or divisor.
int RemoveSmallEdgeComponents(uint8_t* buffer, int cols, int rows, int divisor);

// Cleans the reduced page's edge map: bridges gaps, erases sparse components
// that are not text, whole large components, and the rows (columns) of long
// horizontal (vertical) rules that cross the middle of the page. A run as thin
// as a rule but crossed by strokes, with no straight edge, is text and stays;
// so does a thin run whose smooth outline came apart (edges at most two pixels
// apart taken together) when it rises and falls along the run.
// With source (the page the map was reduced from), a component shaped like a
// rule under which the page shows letter strokes (ShowsLetterStrokes) is a
// line of small print merged into a bar, and is judged as a text run.
// REQUIRES: buffer holds 6 * rows * cols bytes; rows <= 320 and cols <= 320.
// Returns 1; -5 when buffer is missing; -1 for sizes outside 1 .. 320.
int CleanEdgeMap(uint8_t* buffer, int cols, int rows, const SourcePage* source = nullptr);

}  // namespace engine
