// Character cells.
//
// A CharCell is one character of a block: its box on the page and up to four
// candidate codes. The cell array (kMaxCharCells slots) lives in the block
// pipeline's scratch; the context points at it. The classifiers' glyph records
// are recognition's own (recognition/glyph_records.h).
#pragma once

#include <cstdint>

namespace engine {

// Candidate slots of a cell.
inline constexpr int kCellCandidates = 4;

// One character cell. A cell whose code[0] is 0 counts as deleted; a cell is
// Chinese when code[0] >= 0x4E00. The box is exclusive on all four sides in
// full-resolution text-region coordinates: the pixels are columns x0 + 1 ..
// x1 - 1 and rows y0 + 1 .. y1 - 1.
struct CharCell {
  uint16_t code[kCellCandidates];  // UTF-16 candidates, best first; 0 = empty slot
  uint16_t confidence;             // 0 .. 100
  uint16_t count;                  // valid candidates, 0 .. 4
  int16_t x0;
  int16_t x1;
  int16_t y0;
  int16_t y1;
};

// Moves candidate k (0 < k < kCellCandidates) of cell to the front, the
// others keeping their order.
inline void PromoteCellCandidate(CharCell& cell, int k) {
  const uint16_t code = cell.code[k];
  for (int j = k; j > 0; --j) cell.code[j] = cell.code[j - 1];
  cell.code[0] = code;
}

}  // namespace engine
