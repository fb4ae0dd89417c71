// Tokens of Latin words and the company suffix test.
//
//   void  SplitLatinTokens()
//   bool  HoldsCompanySuffix()

#include "engine/fields/classify/latin_tokens.h"

#include "engine/core/recognizer_context.h"

namespace engine {

/*
 * SplitLatinTokens
 *   text         UTF-16 text
 *   start, end   the word's range
 *   out          receives the tokens
 * Notes:
 *   1. Short tokens (2 or 3 units) are compared only in words of one or two
 *      tokens: "GM" alone is a title, "de" inside a long line is not.
 *   2. Tokens past 19 units, and every token after the 64th, are dropped.
 */
void SplitLatinTokens(const uint16_t* text, int start, int end, LatinTokens* out) {
  out->count = 0;
  int starts[kMaxLatinTokens * 4];
  int lengths[kMaxLatinTokens * 4];
  int runs = 0, twoPlus = 0;
  for (int p = start; p < end && runs < kMaxLatinTokens * 4;) {
    while (p < end && text[p] <= 32) ++p;
    const int s = p;
    while (p < end && text[p] > 32) ++p;
    if (p > s) {
      starts[runs] = s;
      lengths[runs] = p - s;
      if (p - s >= 2) ++twoPlus;
      ++runs;
    }
  }
  for (int i = 0; i < runs && out->count < kMaxLatinTokens; ++i) {
    const int n = lengths[i];
    if (n < 2 || n > kMaxTokenLength) continue;
    if (n <= 3 && twoPlus >= 3) continue;
    uint8_t* b = out->bytes[out->count];
    for (int j = 0; j < n; ++j) {
      uint8_t c = static_cast<uint8_t>(text[starts[i] + j] & 0xFF);
      if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c + 32);
      b[j] = c;
    }
    b[n] = 0;
    out->length[out->count] = n;
    ++out->count;
  }
}

/*
 * HoldsCompanySuffix
 *   ctx        context with the block text
 *   from, to   first and last start position to look at
 * Notes:
 *   1. "LtO" and "lnc" are the usual misreadings of Ltd and Inc; the repair
 *      lets the later passes and the user see the right letters.
 */
bool HoldsCompanySuffix(RecognizerContext* ctx, int from, int to) {
  uint16_t* t = ctx->blockText;
  if (from < 0) from = 0;
  if (to > kBlockTextUnits - 3) to = kBlockTextUnits - 3;
  for (int i = from; i <= to; ++i) {
    const uint16_t a = t[i], b = t[i + 1], c = t[i + 2];
    if ((a == 'l' || a == 'L') && (b == 't' || b == 'T') && (c == 'D' || c == 'O' || c == 'd')) {
      if (c == 'O') t[i + 2] = 'D';
      return true;
    }
    if ((a == 'I' || a == 'i' || a == 'l') && (b == 'n' || b == 'N') && (c == 'c' || c == 'C')) {
      t[i] = 'I';
      return true;
    }
  }
  return false;
}

}  // namespace engine
