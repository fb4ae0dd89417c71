// The classifiers' shared glyph records.
//
// Every classification passes through the two glyph records of the context:
// the GlyphImage that a cell's pixels are copied into, and the GlyphResult the
// classifier writes, with the contour data GlyphProfiles inside it. The glyph
// image's buffer lies in the block pipeline's scratch (line finding points it
// there).
#pragma once

#include <cstdint>

namespace engine {

// Candidate slots of a classifier result, and the profile and notch lists.
inline constexpr int kGlyphCandidates = 10;
inline constexpr int kProfileSlots = 256;
inline constexpr int kNotchSlots = 8;
// Bytes of the shared glyph image buffer (in the block pipeline's scratch).
inline constexpr int kGlyphImageBytes = 65536;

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
