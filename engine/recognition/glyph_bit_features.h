// The 56 x 56 glyph features computed on rows of bits: bit c of row r is set
// when pixel (r, c) is ink. The bytes are those of the byte-image functions of
// glyph_features.h (ResampleGlyph56, ContourMarginFeatures, StrokeRunFeatures,
// MarkGlyphBorder with DirectionZoneFeatures), which stay the definitions;
// a whole row is one word here, so each step costs a few operations a line.
#pragma once

#include <cstdint>

#include "engine/recognition/glyph_features.h"

namespace engine {

struct GlyphBits {
  uint64_t rows[64];  // rows 56 .. 63 and bits 56 .. 63 stay 0
};

// The ink of ResampleGlyph56: all paper for a side outside 1 .. 256.
void ResampleGlyphBits(const uint8_t* glyph, int width, int height, GlyphBits* ink);

// Row r of out is column r of in.
void TransposeGlyphBits(const GlyphBits& in, GlyphBits* out);

// The raw (not yet square-rooted) 404 bytes of the resampled ink: out64 as
// ContourMarginFeatures and StrokeRunFeatures fill it, out196 and out144 as
// DirectionZoneFeatures fills them from the glyph's contour (MarkGlyphBorder).
void MeasureGlyphBits(const GlyphBits& ink, uint8_t* out64, uint8_t* out196, uint8_t* out144);

}  // namespace engine
