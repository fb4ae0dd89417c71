// Word lists of the model data and their lookups.
//
//   Binding
//     int  BindLexicon()
//   Lookups
//     int  LexiconContains()
//     int  LexiconContainsLatinWord()
//     int  MatchLexiconSuffix()
//     int  LexiconContainsUpper()
//     int  LexiconPairWords()
//
// The lookups compare the stored words in place with the probe word; none is
// copied for the binary search.

#include "engine/recognition/lexicon.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The word at index i, read into a TinyString (at most 200 units).
TinyString WordAt(const Lexicon& lexicon, uint32_t i) {
  const uint8_t* base = reinterpret_cast<const uint8_t*>(lexicon.offsets);
  const uint8_t* p = base + lexicon.offsets[i];
  TinyString word;
  for (int k = 0; k < kTinyCapacity; ++k) {
    uint16_t unit;
    std::memcpy(&unit, p + 2 * k, 2);
    if (unit == 0) break;
    word.push_back(unit);
  }
  return word;
}

// The order of the word at index i (as WordAt reads it: at most 200 units) to
// the key's units, -1, 0 or 1 as TinyString::Compare; compared in place,
// without a copy.
int CompareWordAt(const Lexicon& lexicon, uint32_t i, const uint16_t* key, uint64_t keyLength) {
  const uint8_t* base = reinterpret_cast<const uint8_t*>(lexicon.offsets);
  const uint8_t* p = base + lexicon.offsets[i];
  for (uint64_t k = 0;; ++k) {
    uint16_t unit = 0;
    if (k < static_cast<uint64_t>(kTinyCapacity)) std::memcpy(&unit, p + 2 * k, 2);
    if (unit == 0) {  // the word ends after k units
      if (k == keyLength) return 0;
      return k < keyLength ? -1 : 1;
    }
    if (k >= keyLength) return 1;  // key is a proper prefix of the word
    if (unit != key[k]) return unit < key[k] ? -1 : 1;
  }
}

// The bit of a pair of first units in LexiconIndex::pairBits.
uint32_t PairBit(uint16_t first, uint16_t second) {
  return ((static_cast<uint32_t>(first) << 16 | second) * 2654435761u) >> (32 - 19);
}
static_assert(kLexiconPairBits == 1 << 19, "the hash gives 19 bits");

// Binary search of the list for the keyLength units at key. Returns 1 on an
// exact match; otherwise 0 with *next set to the position of the first word
// that sorts after the key (N when none). With a first-unit index only the
// words of the key's first unit are searched: all before them sort before
// the key and all after them after it, so *next is the same.
int SearchWord(const Lexicon& lexicon, const uint16_t* key, uint64_t keyLength, uint32_t* next) {
  *next = 0;
  if (lexicon.offsets == nullptr || lexicon.wordCount <= 0) return 0;
  int64_t lo = 0;
  int64_t hi = lexicon.wordCount - 1;
  if (lexicon.index != nullptr && keyLength > 0 && key[0] >= kLexiconIndexFirst && key[0] <= kLexiconIndexLast) {
    lo = lexicon.index->firstUnitStart[key[0] - kLexiconIndexFirst];
    hi = lexicon.index->firstUnitStart[key[0] - kLexiconIndexFirst + 1] - 1;
  }
  while (lo <= hi) {
    const int64_t mid = (lo + hi) >> 1;  // both are at least 0
    const int order = CompareWordAt(lexicon, static_cast<uint32_t>(mid), key, keyLength);
    if (order < 0) {
      lo = mid + 1;
    } else if (order == 0) {
      return 1;
    } else {
      hi = mid - 1;
    }
  }
  *next = static_cast<uint32_t>(lo);
  return 0;
}

int SearchWord(const Lexicon& lexicon, const TinyString& key, uint32_t* next) {
  return SearchWord(lexicon, key.units, key.length, next);
}

// 1 when the keyLength units at key are a word; a key of two or more units
// whose first pair no word begins with is absent without a search.
int ContainsWord(const Lexicon& lexicon, const uint16_t* key, uint64_t keyLength) {
  if (lexicon.index != nullptr && keyLength >= 2) {
    const uint32_t bit = PairBit(key[0], key[1]);
    if (((lexicon.index->pairBits[bit >> 6] >> (bit & 63)) & 1) == 0) return 0;
  }
  uint32_t next;
  return SearchWord(lexicon, key, keyLength, &next);
}

}  // namespace

/*
 * BindLexicon
 *   data, length   the stored list (one sub-block of the plain model block)
 *   out            receives the view
 * Returns 1, or -1 on a list that does not fit its length.
 * Notes:
 *   1. The lookups read words in place and trust their offsets, so every offset
 *      is checked here once: it lies in the word area at an even distance, and
 *      the list's last unit is a terminator, which bounds every word scan.
 *   2. The cost is one pass over the offsets at initialisation.
 */
int BindLexicon(const uint8_t* data, int length, Lexicon* out) {
  if (out == nullptr) return -1;
  out->offsets = nullptr;
  out->wordCount = 0;
  out->index = nullptr;
  if (data == nullptr || length < 4) return -1;
  if (reinterpret_cast<uintptr_t>(data) % 4 != 0) return -1;
  int32_t n;
  std::memcpy(&n, data, 4);
  if (n < 0 || n > (length - 4) / 4) return -1;
  const int32_t* offsets = reinterpret_cast<const int32_t*>(data + 4);
  if (n > 0) {
    const int64_t area = static_cast<int64_t>(length) - 4;  // bytes after byte 4
    if (area % 2 != 0) return -1;
    uint16_t last;
    std::memcpy(&last, data + length - 2, 2);
    if (last != 0) return -1;
    for (int32_t i = 0; i < n; ++i) {
      const int64_t o = offsets[i];
      if (o < 4 * static_cast<int64_t>(n) || o % 2 != 0 || o + 2 > area) return -1;
    }
  }
  out->offsets = offsets;
  out->wordCount = n;
  return 1;
}

/*
 * IndexLexicon
 *   lexicon   a bound list
 *   index     receives its lookup aids
 * Returns 1, or 0 when a word's first unit is below the one before it.
 * Notes:
 *   1. One pass over the words: each first-unit entry up to the word's first
 *      unit that is not yet filled receives the word's position (the rest
 *      receive N), and a word of two or more units sets its pair's bit.
 */
int IndexLexicon(Lexicon* lexicon, LexiconIndex* index) {
  if (lexicon == nullptr || index == nullptr || lexicon->offsets == nullptr || lexicon->wordCount < 0) return 0;
  std::memset(index->pairBits, 0, sizeof index->pairBits);
  int filled = 0;
  uint16_t previous = 0;
  for (int32_t i = 0; i < lexicon->wordCount; ++i) {
    const uint8_t* word = reinterpret_cast<const uint8_t*>(lexicon->offsets) + lexicon->offsets[i];
    uint16_t unit, second = 0;
    std::memcpy(&unit, word, 2);
    if (unit != 0) std::memcpy(&second, word + 2, 2);  // the list ends in a 0 unit
    if (unit < previous) return 0;
    previous = unit;
    const int through = unit < kLexiconIndexFirst ? -1
                        : unit > kLexiconIndexLast ? kLexiconIndexEntries - 1
                                                   : unit - kLexiconIndexFirst;
    while (filled <= through) index->firstUnitStart[filled++] = i;
    if (second != 0) {
      const uint32_t bit = PairBit(unit, second);
      index->pairBits[bit >> 6] |= uint64_t{1} << (bit & 63);
    }
  }
  while (filled < kLexiconIndexEntries) index->firstUnitStart[filled++] = lexicon->wordCount;
  lexicon->index = index;
  return 1;
}

int LexiconContains(const Lexicon& lexicon, const TinyString& key) {
  return ContainsWord(lexicon, key.units, key.length);
}

/*
 * LexiconContainsLatinWord
 *   lexicon   the Latin word list (upper-case words)
 *   key       3 to 7 units of Latin letters
 * Returns 1 when the upper-cased key is a word or the beginning of one, else 0.
 * Notes:
 *   1. After a failed search, lo names the first word sorting after the key; the
 *      key begins a word exactly when it is a prefix of that one.
 *   2. A probe of word 0 that sorts after the key ends the search at position 0
 *      and that word is still tested as a continuation, so the beginning of the
 *      list's first word is found like any other.
 */
int LexiconContainsLatinWord(const Lexicon& lexicon, const TinyString& key) {
  if (key.length < 3 || key.length > 7) return 0;
  TinyString upper;
  for (uint64_t i = 0; i < key.length; ++i) {
    const uint16_t u = key.units[i];
    if (IsLatinLetter(u)) {
      upper.push_back(ToUpperLatin(u));
    } else {
      return 0;
    }
  }
  uint32_t lo;
  if (SearchWord(lexicon, upper, &lo) == 1) return 1;
  if (lexicon.offsets == nullptr || lo >= static_cast<uint32_t>(lexicon.wordCount)) return 0;
  const TinyString word = WordAt(lexicon, lo);
  const uint64_t n = word.length < upper.length ? word.length : upper.length;
  for (uint64_t i = 0; i < n; ++i) {
    if (word.units[i] != upper.units[i]) return 0;
  }
  return n + 1 >= upper.length ? 1 : 0;
}

/*
 * MatchLexiconSuffix
 *   s   a string of at least 2 units
 * Returns the largest tail length t in 2..4 (never above the length) whose last
 * t units form a word, or 0.
 * Notes:
 *   1. A 5-unit string tries its last 2, 3 and 4 units, never the whole string.
 */
int MatchLexiconSuffix(const Lexicon& lexicon, const TinyString& s) {
  if (s.length < 2) return 0;
  int best = 0;
  const int len = static_cast<int>(s.length);
  if (s.length > static_cast<uint64_t>(kTinyCapacity)) std::abort();  // as substr: a caller's breach
  for (int t = 2; t <= 4 && t <= len; ++t) {
    if (ContainsWord(lexicon, s.units + (len - t), static_cast<uint64_t>(t)) == 1) best = t;
  }
  return best;
}

int LexiconContainsUpper(const Lexicon& lexicon, const TinyString& s) {
  if (s.length < 2) return 0;
  TinyString upper = s;
  for (uint64_t i = 0; i < upper.length; ++i) upper.units[i] = ToUpperLatin(upper.units[i]);
  return LexiconContains(lexicon, upper) == 1 ? static_cast<int>(s.length) : 0;
}

/*
 * LexiconPairWords
 *   lexicon   the word list
 *   pairs     receives the two-unit Chinese words
 * Notes:
 *   1. A character read as a look-alike is put back by the two-character
 *      words its glyph and a neighbour's could spell; those words are found
 *      by one walk over the list (no index covers a word's second unit).
 */
int LexiconPairWords(const Lexicon& lexicon, std::vector<uint32_t>* pairs) {
  if (pairs == nullptr || lexicon.offsets == nullptr || lexicon.wordCount <= 0) return 0;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(lexicon.offsets);
  int added = 0;
  for (int32_t i = 0; i < lexicon.wordCount; ++i) {
    const uint8_t* p = base + lexicon.offsets[i];
    uint16_t u[3] = {0, 0, 0};
    std::memcpy(&u[0], p, 2);  // each unit read only after a non-zero one
    if (u[0] < kFirstCjk) continue;
    std::memcpy(&u[1], p + 2, 2);
    if (u[1] < kFirstCjk) continue;
    std::memcpy(&u[2], p + 4, 2);
    if (u[2] != 0) continue;
    pairs->push_back(static_cast<uint32_t>(u[0]) << 16 | u[1]);
    ++added;
  }
  return added;
}

}  // namespace engine
