// latin_inner_capitals.cpp: a capital I or K read inside a word of small
// letters.
//
//   Tests
//     bool  IsInnerCapital()
//     bool  SpellsListedWord()
//   Repair
//     int   ReadInnerCapitalsSmall()

#include "engine/fields/second_pass/latin_inner_capitals.h"

#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

constexpr int kShortestWord = 3;

// The capitals whose small letter the reading takes for them inside a word:
// the i whose dot the print or the binarisation lost is the I's bare stem,
// and the k differs from the K only in the height of its arm.
bool IsInnerCapital(uint16_t c) { return c == 'I' || c == 'K'; }

// Whether the codes spell a word of the Latin list (case aside).
bool SpellsListedWord(const LineContext* ctx, const std::vector<uint16_t>& codes) {
  TinyString key;
  for (uint16_t c : codes) key.push_back(ToUpperLatin(c));
  return LexiconContains(*ctx->latinLexicon, key) == 1;
}

}  // namespace

/*
 * ReadInnerCapitalsSmall
 *   ctx   the decoded line
 * Returns the letters changed, 0 for other fields or without a word list, -1
 *   for a null context.
 * Notes:
 *   1. Small print loses the dot of an i, and the stem left is read as the
 *      capital I; the small k is the K with a taller stem. Inside a word of
 *      small letters ("CorporatIon", "OaK") neither capital is written: the
 *      word's letters are right, only their case is not.
 *   2. Only a word the list holds (case aside) is read so, and only when
 *      every letter past the first is small apart from such I and K: a word
 *      in capitals, or one mixing them ("GmbH", a name's "McKay"), keeps its
 *      case, and the name line is not touched.
 */
int ReadInnerCapitalsSmall(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintTitle && f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->latinLexicon == nullptr) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int k = 0; k < n;) {
    if (!IsLatinLetter(ctx->path.items[k].code)) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && IsLatinLetter(ctx->path.items[k].code)) ++k;
    if (k - start < kShortestWord) continue;
    std::vector<uint16_t> word;
    bool small = true, inner = false;  // letters past the first small; an I or K after a small letter
    for (int j = start; j < k; ++j) {
      const uint16_t c = ctx->path.items[j].code;
      word.push_back(c);
      if (j == start) continue;
      const uint16_t before = ctx->path.items[j - 1].code;
      if (IsInnerCapital(c) && IsLowerLatin(before)) {
        inner = true;
      } else {
        small = small && IsLowerLatin(c);
      }
    }
    if (!small || !inner || !SpellsListedWord(ctx, word)) continue;
    for (int j = start + 1; j < k; ++j) {
      S_Character& ch = ctx->path.items[j];
      if (IsInnerCapital(ch.code) && IsLowerLatin(ctx->path.items[j - 1].code)) {
        ch.code = ToLowerLatin(ch.code);
        ++changed;
      }
    }
  }
  return changed;
}

}  // namespace engine
