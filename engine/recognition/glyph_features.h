// The 404 glyph features of the feature classifier: margins, enclosed
// background, long strokes and contour directions of the glyph resampled to
// 56 x 56, each byte mapped through one square-root table.
//
// Feature bytes: 0..15 margins by rows, 16..31 margins by columns, 32..47
// enclosed background (4 x 4 blocks), 48..55 horizontal and 56..63 vertical
// strokes, 64..259 directions in 7 x 7 zones, 260..403 in 6 x 6 zones.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

inline constexpr int kFeatureSide = 56;
inline constexpr int kFeatureBands = 8;

// One line (row or column) of the stroke features: its value and whether it
// holds a long stroke.
struct StrokeLine {
  int value;
  int flagged;
};

// round(16 sqrt(i)) limited to 255.
extern const uint8_t kFeatureSqrtTable[256];

// Cleans, trims (glyph's width and height updated) and measures the glyph.
// Returns 1, or -5 for a missing argument.
// REQUIRES: out64, out196, out144 hold 64, 196 and 144 bytes (consecutive for
// the 404-byte vector); glyph sides 1 .. 256.
int ExtractGlyphFeatures(GlyphImage* glyph, uint8_t* out64, uint8_t* out196, uint8_t* out144);

// Nearest-pixel stretch of the w x h glyph onto the 56 x 56 image (already 255).
// Returns 1; -1 for a missing buffer or a side outside 1 .. 256.
int ResampleGlyph56(uint8_t* work, const uint8_t* glyph, int width, int height);

// Margin sums per band of 7 rows and of 7 columns, then enclosed-background
// counts per 14 x 14 block. REQUIRES: scratch holds side x side bytes; out 48.
void ContourMarginFeatures(const uint8_t* work, uint8_t* scratch, int bands, uint8_t* out, int side);

// Long-stroke strength of 8 row bands (out 0..7) and 8 column bands (8..15).
void StrokeRunFeatures(const uint8_t* work, int bands, uint8_t* out);

// Spreads the values of the flagged line segments over the bands of 56 / bands
// lines: out[first + b] for band b. REQUIRES: lines holds 56 records.
void DistributeLineSegments(const StrokeLine* lines, uint8_t* out, int bands, int first);

// Direction counts of the contour image in n x n zones, times 4 (8 bits).
// Nothing for a side above 56; zeros for n above 7.
// REQUIRES: out holds n * n * 4 bytes; n 6 or 7; side 56.
void DirectionZoneFeatures(const uint8_t* contour, int side, uint8_t* out, int n);

}  // namespace engine
