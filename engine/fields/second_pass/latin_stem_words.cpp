// latin_stem_words.cpp: Latin words whose capital I and small l were read
// the one for the other, or whose small i or k was read as the capital.
//
//   Words
//     bool  IsListedWord()
//     bool  IsWordListedLatinLine()
//     bool  NextLetterRun()
//     bool  IsInnerCapital()
//   Repairs
//     int   SwapStemsByWordList()
//     int   ReadInnerCapitalsSmall()

#include "engine/fields/second_pass/latin_stem_words.h"

#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

// Stems a word may hold for the swap to be tried.
constexpr int kMostStems = 2;
// Letters of the shortest word whose inner capitals are read small.
constexpr int kShortestInnerCapitalWord = 3;

// Whether the path codes [from, to) spell a word of the Latin list (case
// aside).
bool IsListedWord(const LineContext* ctx, const std::vector<uint16_t>& codes) {
  TinyString key;
  for (uint16_t c : codes) key.push_back(ToUpperLatin(c));
  return LexiconContains(*ctx->latinLexicon, key) == 1;
}

// Whether the line is a title, company, address or other Latin line (field
// codes 9, 10, 11, 13) read with a word list.
bool IsWordListedLatinLine(const LineContext* ctx) {
  const int f = ctx->fieldCode;
  if (f != kHintTitle && f != kHintCompany && f != kHintAddress && f != kHintUndecided) return false;
  return !ctx->isCjk && ctx->latinLexicon != nullptr;
}

// The next run of letters of the path from *k on: it is [*start, *k).
// Returns false when no letter is left.
bool NextLetterRun(const LineContext* ctx, int* k, int* start) {
  const int n = static_cast<int>(ctx->path.count);
  while (*k < n && !IsLatinLetter(ctx->path.items[*k].code)) ++*k;
  if (*k >= n) return false;
  *start = *k;
  while (*k < n && IsLatinLetter(ctx->path.items[*k].code)) ++*k;
  return true;
}

// The capitals whose small letter the reading takes for them inside a word:
// the i whose dot the print or the binarisation lost is the I's bare stem,
// and the k differs from the K only in the height of its arm.
bool IsInnerCapital(uint16_t c) { return c == 'I' || c == 'K'; }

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
  if (!IsWordListedLatinLine(ctx)) return 0;
  int changed = 0;
  int k = 0, start = 0;
  while (NextLetterRun(ctx, &k, &start)) {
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
  if (!IsWordListedLatinLine(ctx)) return 0;
  int changed = 0;
  int k = 0, start = 0;
  while (NextLetterRun(ctx, &k, &start)) {
    if (k - start < kShortestInnerCapitalWord) continue;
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
    if (!small || !inner || !IsListedWord(ctx, word)) continue;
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
