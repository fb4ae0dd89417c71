// The 404-feature classifier on the shared glyph image of a character cell.
//
// Both wrappers classify with the process-wide classifier (ActiveCharClassifier)
// restricted to CJK characters and write into the shared GlyphResult.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

// Clears model->featureImage, cleans and trims the glyph (size updated). Returns
// 1 when usable: a small glyph (sets model->smallGlyph) or one less than 2.5
// times as wide as high and as high as wide; else 0.
int PrepareCellGlyph(CharModel* model, GlyphImage* glyph);

// Classifies the glyph: up to 10 codes, distances 8 x score, confidence, count
// field 10. Returns the number of candidates; 0 when it stops early (a glyph
// wider than 2.5 x its height is the flat stroke 0x4E00, confidence 100).
int ClassifyCellImage(CharModel* model, GlyphImage* glyph, GlyphResult* result);

// Classifies the glyph and scales the result's standing confidence by the
// first score. Returns the best code, 0 when refused (n <= 0, bad size,
// rejected glyph) or without candidates. The allowed list is not consulted.
uint16_t ClassifyCellImageRestricted(CharModel* model, GlyphImage* glyph, GlyphResult* result,
                                     const uint16_t* allowed, int n);

// Confidence of a first and second score: margin e (100 when d >= 3c/2 or
// single) times the size factor f (100 up to 300, 0 from 900).
int CellImageConfidence(int32_t first, int32_t second, bool single);

}  // namespace engine
