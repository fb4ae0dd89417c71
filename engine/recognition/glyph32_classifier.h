// The 32 x 32 glyph classifier: 60 classes of letters, digits and marks, read
// through 64 clusters, 12 coarse prototypes and a few fine prototypes per
// class of the CharModel.
//
// The glyph image is trimmed in place (its size fields are updated, except by
// ClassifyMarkGlyph). Results go to the GlyphResult: codes, fine distances,
// confidence 0 .. 100, count, and the contour data of glyph_profiles.h.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

// Candidate classes from the clusters within 166/128 of the nearest one, by
// their best coarse prototype; fills model->candidates (a code 0 after the
// last when fewer than 10) and returns their number.
// REQUIRES: model->coarseVector made; tried masks cleared.
int MatchGlyphClusters(CharModel* model);

// Fine distances and combined scores (saturated at 65535) of the listed
// candidates, sorted by score; sets candidateCount and bestFinePrototype.
// REQUIRES: model->fineVector made.
void MatchGlyphPrototypes(CharModel* model);

// Full classification of the glyph. No result value; an unreadable glyph
// leaves code 0, confidence 0 and count 0.
void ClassifyGlyph32(CharModel* model, GlyphImage* glyph, GlyphResult* result);

// The same restricted to the ten digit classes.
void ClassifyDigitGlyph(CharModel* model, GlyphImage* glyph, GlyphResult* result);

// Reads a small mark ("-", ".", ",", ":"). Sets confidence 100 and count 1 and
// returns the code; 0 (confidence 0) for an image without size. The glyph's
// pixels are trimmed but its size fields are left as they were.
uint16_t ClassifyMarkGlyph(CharModel* model, GlyphImage* glyph, GlyphResult* result);

// Confidence of a ranked reading: the score margin q (100 when S1 >= 3 S0 / 2
// or single) times the radius factor of the best fine prototype (radius T):
// 100 up to T/2, falling to 0 at outer (2T - T/2, or 2T for digits).
int Glyph32Confidence(int s0, int s1, bool single, int64_t radius, int fine0, bool digits);

}  // namespace engine
