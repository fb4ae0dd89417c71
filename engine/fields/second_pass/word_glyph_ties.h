// A word of a Chinese company or address line whose glyph fits another
// word's character as well, set to the word the language model finds far
// likelier.
//
//   FitWordGlyphTies()   two-character words whose one glyph ties another word
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than its reading a glyph may fit the other word's character
// and still tie with it.
inline constexpr int kGlyphTieMargin = 10;

// How much likelier (CharBigramScore) the other word must be than the word
// read.
inline constexpr int kLikelierPairMargin = 50;

// In a company or address line's decoded path, two neighbouring Chinese
// characters that spell a word of the list, one of whose glyphs fits the
// character of another two-character word of the list (the other character
// shared) within kGlyphTieMargin, become the likeliest such word when the
// language model scores it kLikelierPairMargin or more above the reading
// (科教路 read for 科技路 in a brush face: both words, the glyph of 技 as
// near 教 as 技). Returns the characters changed; 0 for a line of another
// field or a missing context, classifier or word list. measure null:
// MeasureCodeDistances.
int FitWordGlyphTies(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
