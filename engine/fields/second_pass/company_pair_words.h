// Two characters of a Chinese company name read as look-alikes that make no
// word with each other or their neighbours, put back by the word list and
// the glyphs.
//
//   FitCompanyPairWords()   lone pairs of a company line
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than their reading the two glyphs together may fit a word
// of the word list and still be that word: none, the word must fit them at
// least as well (a brand is often no word of the list, and a look-alike word
// fitting a little worse is then as likely as the right reading).
inline constexpr int kCompanyWordMargin = 0;

// In a company line's decoded path, two neighbouring Chinese characters that
// spell no word of the Chinese list, and make none with the character before
// or after them, become the two-character word their glyphs fit best, when
// that fits them within kCompanyWordMargin of their reading. Returns the
// characters changed; 0 for a line of another field or a missing context,
// classifier or word list. measure null: MeasureCodeDistances.
int FitCompanyPairWords(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
