// Scratch of the block pipeline, laid out behind the first block's image.
//
// Block mapping lays the block images out side by side, the first block of the
// list last; the block pipeline's scratch starts behind the first block's binary
// image (its w x h bytes rounded up to 4). Offsets from that start:
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"

namespace engine {

inline constexpr int kScratchBoxesOffset = 0;              // 1,000 line and character boxes
inline constexpr int kScratchBoxAliveOffset = 8000;        // 1,000 ints
inline constexpr int kScratchAcceptedBoxesOffset = 12000;  // 1,000 boxes
inline constexpr int kScratchGroupBoxesOffset = 20000;     // 80 boxes
inline constexpr int kScratchWordsOffset = 20640;          // 100 words of 336 bytes
inline constexpr int kScratchGlyphImageOffset = 54240;     // 65,536 bytes
inline constexpr int kScratchWordPiecesOffset = 119776;    // 200 pieces of 336 bytes
inline constexpr int kScratchCellsOffset = 186976;         // 800 cells of 20 bytes
inline constexpr int kScratchCellsBytes = 16000;
inline constexpr int kBlockScratchBytes = 202976;

// Start of the block scratch: behind the first block's image.
// Returns nullptr when there is no first block with pixels.
uint8_t* BlockScratchStart(const RecognizerContext* context);

}  // namespace engine
