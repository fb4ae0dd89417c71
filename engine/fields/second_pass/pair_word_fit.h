// Two neighbouring Chinese characters of a decoded line fitted to the
// two-character words of the Chinese word list by their glyphs.
//
//   IsNamedWordLine()    a company or address line the word fits work on
//   PathPairIsWord()     whether two path characters spell a word
//   NearestListWord()    the word two path characters' glyphs fit best
//   FitPairToListWord()  the pair rewritten as the word its glyphs fit best
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// True for a company or address line with a classifier and a Chinese word
// list: the lines whose words the glyph fits of the second reading mend.
bool IsNamedWordLine(const LineContext* ctx);

// True when path characters i and i + 1 spell a word of the Chinese list.
// REQUIRES: ctx->chineseLexicon and both path characters exist.
bool PathPairIsWord(const LineContext* ctx, int i);

// The two-character word of the Chinese list (first unit in the high half)
// whose characters the glyphs of path characters i and i + 1 fit best
// together: *distance the sum of their two distances to it, *readingDistance
// to the path's own two characters. *pairs holds the list's pair words
// (LexiconPairWords); it is filled on first use when empty. 0 when the list
// is empty or a glyph could not be measured.
// REQUIRES: ctx, its classifier and word list, and both path characters exist.
uint32_t NearestListWord(LineContext* ctx, CodeDistanceFn measure, int i, std::vector<uint32_t>* pairs,
                         int64_t* distance, int64_t* readingDistance);

// Path characters i and i + 1 become the two-character word of the Chinese
// list their glyphs fit best together, when that costs them at most margin
// more than their reading (the sum over the two glyphs of the word's
// character's distance less the reading's). *pairs holds the list's pair
// words (LexiconPairWords); it is filled on first use when empty. Returns the
// characters changed (0 when no word fits or a glyph could not be measured).
// REQUIRES: ctx, its classifier and word list, and both path characters exist.
int FitPairToListWord(LineContext* ctx, CodeDistanceFn measure, int i, int margin, std::vector<uint32_t>* pairs);

}  // namespace engine
