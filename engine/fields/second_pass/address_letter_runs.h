// Letters of e-mail and web addresses chosen by what addresses are made of.
//
//   KnownPieceCount()        pieces of a letter run split into known words
//   ChooseKnownLetterRuns()  re-picks close letters of an address line
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// A candidate letter may replace the read one only when its distance is at
// most this much higher (the classifier ranks the two almost level).
inline constexpr int kCloseLetterMargin = 120;

// The fewest pieces of 2 or more letters, each a word of the list in upper
// case, that letters[0 .. length) splits into; 0 when it does not split (or
// the list is null or length < 2). At most 40 letters are looked at.
int KnownPieceCount(const Lexicon* lexicon, const uint16_t* letters, int length);

// For an e-mail (field 7) or web (field 8) line, every run of lower-case
// letters of the path (with a '1' or '0' between two of them) is read again
// cell by cell; when some choice of close candidates (each within
// kCloseLetterMargin of the read letter) splits it into known pieces, fewer
// than the read run does (when it splits at all), the choice of fewest
// pieces, then smallest distance rise, replaces the letters. Returns the
// letters changed, or -1 for a null context. The classifier's charset is
// restored.
int ChooseKnownLetterRuns(LineContext* ctx);

}  // namespace engine
