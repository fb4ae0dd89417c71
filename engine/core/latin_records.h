// Working records of the Latin word repairs, kept in the context's block part.
//
//   LatinHeightModes   the height modes of the word and of the piece under work
//   kColumnInkSlots    entries of the per-column ink contours of the contour
//                      re-cutting (ColumnInkTop, ColumnInkBottom)
#pragma once

#include "engine/core/work_buffer.h"

namespace engine {

// Height modes of the current word (over all its pieces) and of the current
// piece, each kept as height - 1, with the window used to find the piece's.
struct LatinHeightModes {
  int wordModeCount;  // 0 .. 3
  int wordModes[3];
  int pieceModeCount;  // 0 .. 3
  int pieceModes[3];
  int pieceModeWindow;
};

// Block columns the contour arrays can hold: a block is never wider than the
// page, and its box edges (one column each side) are indexed as well.
inline constexpr int kColumnInkSlots = kPageCols + 2;

}  // namespace engine
