// Glyph normalisation and the feature vectors of the 32 x 32 glyph classifier.
//
// Glyphs are binary images, 0 ink and any other value paper, row-major with
// rows of exactly `width` bytes. The trim, border and direction primitives
// here are shared by the 404-feature path (glyph_features.h).
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

inline constexpr int kCoarseVectorBytes = 17;
inline constexpr int kFineVectorBytes = 80;
// Largest fine sum whose scaled square root is taken; above it the distance is 65535.
inline constexpr int kMaxFineSum = 2097088;

// Direction flags of PixelDirectionCode, bit k for direction counter k.
inline constexpr int kDirHorizontal = 1;    // counter 0
inline constexpr int kDirVertical = 2;      // counter 1
inline constexpr int kDirRising = 4;        // counter 2: lower-left / upper-right
inline constexpr int kDirFalling = 8;       // counter 3: lower-right / upper-left

// Moves the ink's bounding rectangle to the buffer's start (rows of the new
// width) and updates *width and *height. Returns 1, or 0 (nothing changed)
// when the image has no ink or an argument is missing.
// REQUIRES: image holds *width x *height bytes.
int TrimGlyph(uint8_t* image, int* width, int* height);

// Keeps only contour ink: an ink pixel stays when it lies on the outer frame or
// has a paper pixel among its four direct neighbours (tested on the glyph as it
// was before any change). REQUIRES: image holds cols x rows <= 56 x 56 bytes.
void MarkGlyphBorder(uint8_t* image, int cols, int rows);

// Direction flags (kDir*) of the ink pixel (x, y); pixels outside count as paper.
// REQUIRES: image holds cols x rows bytes.
int PixelDirectionCode(const uint8_t* image, int cols, int rows, int x, int y);

// PixelDirectionCode of every ink pixel into flags (0 for paper), in one pass.
// Nothing for a side outside 1 .. 56. REQUIRES: image and flags hold cols x rows bytes.
void PixelDirectionCodes(const uint8_t* image, int cols, int rows, uint8_t* flags);

// Resamples the w x h glyph into model->glyph32 (already paper), nearest pixel.
// REQUIRES: glyph holds w x h bytes.
void ResampleGlyph32(CharModel* model, const uint8_t* glyph, int w, int h);

// Two-part test (sets model->twoPart) and resampling; nothing for a side above 254.
// REQUIRES: glyph holds w x h bytes, trimmed.
void NormalizeGlyph32(CharModel* model, const uint8_t* glyph, int w, int h);

// Fine bytes 0 .. 63: direction counts of the bordered 32 x 32 glyph in 4 x 4
// zones, times 8 modulo 256. REQUIRES: fine holds 64 bytes.
void DirectionFeatures(const uint8_t* glyph32, uint8_t* fine);

// Fine bytes 64 .. 79: left, top, right and bottom profiles in groups of 8
// lines, each group sum limited to 255. REQUIRES: fine holds 16 bytes.
void ProfileFeatures(const uint8_t* glyph32, uint8_t* fine);

// Cleans, trims (the GlyphImage's size is updated) and normalises the glyph and
// makes the coarse and fine vectors. Returns 1 when they were made; 0 for a
// small glyph (model->smallGlyph set), a too-wide or blank glyph, no ink or a
// missing argument. REQUIRES: coarse holds 17 bytes, fine 80.
int ExtractGlyph32Features(CharModel* model, GlyphImage* glyph, uint8_t* coarse, uint8_t* fine);

// Sum of |a_i - b_i| over 16 and 17 bytes.
int CoarseDistance16(const uint8_t* a, const uint8_t* b);
int CoarseDistance17(const uint8_t* a, const uint8_t* b);

// IntSqrt(2048 s) of the sum s of squared differences over 80 bytes (byte 0
// counted twice); 65535 when s exceeds kMaxFineSum.
int FineDistance80(const uint8_t* a, const uint8_t* b);

// The fine distance of a precomputed sum.
int FineDistanceOfSum(int32_t sum);

}  // namespace engine
