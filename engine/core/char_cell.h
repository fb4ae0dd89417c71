// Character cells and the shared glyph buffers of the classifiers.
//
// A CharCell is one character of a block: its box on the page and up to four
// candidate codes. The cell array (kMaxCharCells slots) lives in the block
// pipeline's scratch; the context points at it. Every classification passes
// through the two shared records of the context: the GlyphImage that a cell's
// pixels are copied into, and the GlyphResult the classifier writes, with the
// contour data GlyphProfiles inside it.
#pragma once

#include <cstdint>

namespace engine {

// Candidate slots of a cell, of a classifier result, and the notch lists.
inline constexpr int kCellCandidates = 4;
inline constexpr int kGlyphCandidates = 10;
inline constexpr int kProfileSlots = 256;
inline constexpr int kNotchSlots = 8;
// Bytes of the shared glyph image buffer (in the block pipeline's scratch).
inline constexpr int kGlyphImageBytes = 65536;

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

// The shared glyph image: one binary glyph (0 ink, 255 paper), row-major, rows
// of exactly `width` bytes, in a buffer of kGlyphImageBytes.
struct GlyphImage {
  uint8_t* pixels;
  int width;
  int height;
};

// Contour data of the glyph in the GlyphImage. Rows count from the glyph's row
// 0, columns from its column 0; cleared before they are filled.
struct GlyphProfiles {
  int16_t rightProfile[kProfileSlots];   // R: per row, column of its last ink (-1 empty)
  int16_t leftProfile[kProfileSlots];    // L: per row, column of its first ink (width when empty)
  int16_t topProfile[kProfileSlots];     // T: per column, row of its first ink (height when empty)
  int16_t bottomProfile[kProfileSlots];  // B: per column, row of its last ink (-1 empty)
  int16_t topNotches[kNotchSlots];       // NT: notch columns, ascending
  int16_t bottomNotches[kNotchSlots];    // NB: notch columns, ascending
  int16_t leftNotches[kNotchSlots];      // NL: notch rows, ascending
  int16_t rightNotches[kNotchSlots];     // NR: notch rows, ascending
  uint8_t topNotchCount;                 // kT, 0 .. 8
  uint8_t bottomNotchCount;              // kB
  uint8_t leftNotchCount;                // kL
  uint8_t rightNotchCount;               // kR
};

// The shared classifier output: candidates best first with their distances,
// the confidence of the best, the candidate count, then the contour data.
struct GlyphResult {
  uint16_t codes[kGlyphCandidates];
  uint16_t distances[kGlyphCandidates];
  uint16_t confidence;  // 0 .. 100
  uint16_t count;       // valid candidates, 0 .. 10
  GlyphProfiles profiles;
};

}  // namespace engine
