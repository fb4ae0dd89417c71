// Sizes and offsets of the engine's fixed buffers.
//
// The engine allocates every buffer once at initialisation and lays its data out
// at fixed offsets inside them; stages check their extents against these numbers.
#pragma once

#include <cstdint>

namespace engine {

// Bytes of the recognizer context the initialise call reserves.
inline constexpr int kContextBytes = 230000;
// Bytes of the image work buffer.
inline constexpr int kWorkBufferBytes = 5632000;
// Offset of the full-resolution page inside the work buffer; the reduced page and
// the page stages' scratch lie before it, from offset 0.
inline constexpr int kFullPageOffset = 1024000;
// Work byte that records whether the warp used the detected card quadrilateral.
inline constexpr int kPreprocessedFlagOffset = 0;
// Bytes of the language-model arena and of the feature classifier's working block.
inline constexpr int kModelArenaBytes = 2097152;
inline constexpr int kClassifierWorkBytes = 131072;
// Exact length of a character-model image.
inline constexpr int kCharModelImageBytes = 1428916;

// The normalised page: 1600 columns x 960 rows (960 x 1600 after the quarter turn).
inline constexpr int kPageCols = 1600;
inline constexpr int kPageRows = 960;
// The grey photograph and the colour preview the kit hands over.
inline constexpr int kPhotoCols = 2048;
inline constexpr int kPhotoRows = 1536;
inline constexpr int kPreviewCols = 960;
inline constexpr int kPreviewRows = 720;
// The enhanced colour card.
inline constexpr int kColourCardCols = 960;
inline constexpr int kColourCardRows = 576;

// Fixed capacities of the block part.
inline constexpr int kMaxTextBlocks = 49;     // blocks layout may emit
inline constexpr int kTextBlockSlots = 50;    // pointer slots in the block list
inline constexpr int kTextLineSlots = 50;
inline constexpr int kMaxCharCells = 800;
inline constexpr int kCellInsertLimit = 600;
inline constexpr int kMaxLineEntries = 96;
inline constexpr int kBlockTextUnits = 1000;
// Block columns the contour arrays of the Latin word repairs can hold: a block
// is never wider than the page, and its box edges (one column each side) are
// indexed as well.
inline constexpr int kColumnInkSlots = kPageCols + 2;

// Result record capacities.
inline constexpr int kResultSlots = 28;
inline constexpr int kSlotTextUnits = 200;

// Rounds n up to a multiple of 4 (block images and scratch stay 4-byte aligned).
inline constexpr int AlignUp4(int n) { return (n + 3) & ~3; }

}  // namespace engine
