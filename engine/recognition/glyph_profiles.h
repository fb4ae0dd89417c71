// Contour profiles of a trimmed glyph, their notches, and the letter shape
// rules that correct the 32 x 32 classifier's confidence.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

// T and B per column, their notches (NT, kT from T; NB, kB from B), then the
// tall-glyph filter. REQUIRES: glyph trimmed, sides 1 .. 256.
void ComputeColumnProfiles(const GlyphImage* glyph, GlyphResult* result);

// R and L per row and their notches (NL, kL from L; NR, kR from R).
// REQUIRES: glyph trimmed, sides 1 .. 256.
void ComputeRowProfiles(const GlyphImage* glyph, GlyphResult* result);

// Column profiles, then row profiles, of the trimmed glyph; nothing for a
// missing argument or a side outside 1 .. 256 (the profiles stay cleared).
void ComputeGlyphProfiles(const CharModel* model, const GlyphImage* glyph, GlyphResult* result);

// Notches of the profile of n entries into notches (at most 8); returns their
// count. firstInk: a first-ink profile (T, L) whose notches are bumps; else a
// last-ink profile (B, R) whose notches are dips.
// REQUIRES: profile holds n entries (the first-ink walk may look one entry
// past the end, where a cleared profile holds 0; 0 is used there).
int FindProfileNotches(const int16_t* profile, int n, bool firstInk, int16_t* notches);

// FindProfileNotches on the result's column (columns = true: NT from T, NB from
// B, n = w) or row profiles (NL from L, NR from R, n = h).
void FindContourNotches(GlyphResult* result, bool columns, int n);

// Lowers result->confidence where the glyph's notches and contour do not fit
// the first candidate of model->candidates. REQUIRES: profiles computed for the
// w x h glyph; model->candidates[0] set.
void ApplyGlyphShapeRules(const CharModel* model, GlyphResult* result, int w, int h);

}  // namespace engine
