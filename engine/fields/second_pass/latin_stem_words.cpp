// latin_stem_words.cpp: Latin words whose capital I and small l were read
// the one for the other.
//
//   Words
//     bool  IsListedWord()
//   Repair
//     int   SwapStemsByWordList()

#include "engine/fields/second_pass/latin_stem_words.h"

#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

// Stems a word may hold for the swap to be tried.
constexpr int kMostStems = 2;

// Whether the path codes [from, to) spell a word of the Latin list (case
// aside).
bool IsListedWord(const LineContext* ctx, const std::vector<uint16_t>& codes) {
  TinyString key;
  for (uint16_t c : codes) key.push_back(ToUpperLatin(c));
  return LexiconContains(*ctx->latinLexicon, key) == 1;
}

}  // namespace

/*
 * SwapStemsByWordList
 *   ctx   the decoded line
 * Returns the letters changed, 0 for other fields or without a word list, -1
 *   for a null context.
 * Notes:
 *   1. In sans faces the capital I and the small l are the same stem; the
 *      reading tells them by height and by the letters around, and takes
 *      one for the other where the face's l is not taller ("PI." for the
 *      place's "Pl.", "lnc." for "Inc."). The word list, which holds such
 *      abbreviations, tells them apart where the letters do not.
 *   2. Only a word the list lacks is tried, and only when one swap, and no
 *      other, gives a listed word: a name the list lacks keeps its reading.
 *   3. An I read for an l becomes the small l, or the capital L when every
 *      other letter of the word is a capital, one at least past its first
 *      (the L of a word in capitals is no stem, but its reading as I is the
 *      nearer mistake then); a capital that only opens the word ("PI") is
 *      the word's initial.
 */
int SwapStemsByWordList(LineContext* ctx) {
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
    std::vector<uint16_t> word;
    std::vector<int> stems;
    bool capitals = true, inner = false;  // every other letter a capital, one past the first
    for (int j = start; j < k; ++j) {
      const uint16_t c = ctx->path.items[j].code;
      word.push_back(c);
      if (c == 'I' || c == 'l') {
        stems.push_back(j - start);
      } else {
        capitals = capitals && IsUpperLatin(c);
        inner = inner || j > start;
      }
    }
    capitals = capitals && inner;
    if (word.size() < 2 || stems.empty() || static_cast<int>(stems.size()) > kMostStems ||
        IsListedWord(ctx, word)) {
      continue;
    }
    // Every non-empty set of stems read as the other stem.
    int found = 0;
    std::vector<uint16_t> chosen;
    for (unsigned mask = 1; mask < (1u << stems.size()); ++mask) {
      std::vector<uint16_t> swapped = word;
      for (size_t s = 0; s < stems.size(); ++s) {
        if ((mask & (1u << s)) == 0) continue;
        uint16_t& c = swapped[static_cast<size_t>(stems[s])];
        c = c == 'l' ? uint16_t{'I'} : (capitals ? uint16_t{'L'} : uint16_t{'l'});
      }
      if (!IsListedWord(ctx, swapped)) continue;
      ++found;
      chosen = swapped;
    }
    if (found != 1) continue;
    for (int j = start; j < k; ++j) {
      S_Character& ch = ctx->path.items[j];
      if (ch.code != chosen[static_cast<size_t>(j - start)]) {
        ch.code = chosen[static_cast<size_t>(j - start)];
        ++changed;
      }
    }
  }
  return changed;
}

}  // namespace engine
