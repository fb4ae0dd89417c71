// Tokens of Latin words for the keyword comparisons, and the company suffix
// test shared by the title and company rules.
//
//   SplitLatinTokens()     the tokens of a word worth comparing
//   HoldsCompanySuffix()   "Ltd" / "Inc" (repaired in place)
#pragma once

#include <cstdint>

namespace engine {

struct RecognizerContext;

inline constexpr int kMaxLatinTokens = 64;
inline constexpr int kMaxTokenLength = 19;

// The tokens of a word as lower-cased low bytes (A..Z folded), with lengths.
struct LatinTokens {
  uint8_t bytes[kMaxLatinTokens][kMaxTokenLength + 1];
  int length[kMaxLatinTokens];
  int count;
};

// Splits text[start .. end) at spaces (and other units of 32 or below) and
// keeps the tokens of 2 to 19 units; of those only the ones longer than 3
// units, unless the text has fewer than 3 tokens of 2 or more units.
// REQUIRES: text holds end units; out not null.
void SplitLatinTokens(const uint16_t* text, int start, int end, LatinTokens* out);

// Looks for "lt" + 'D', 'O' or 'd' ('l' and 't' in either case; an 'O' is
// set to 'D') or 'I', 'i' or 'l' + "nc" in either case (the first letter set
// to 'I') starting at block-text positions from .. to. Returns true when found.
bool HoldsCompanySuffix(RecognizerContext* ctx, int from, int to);

}  // namespace engine
