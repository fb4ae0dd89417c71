// Word lists of the model data and their lookups.
//
//   Binding
//     BindLexicon()               checks a stored word list and makes a view of it
//     IndexLexicon()              first-unit ranges and a filter of first pairs
//   Lookups
//     LexiconContains()           exact word
//     LexiconContainsLatinWord()  a Latin word or the beginning of one
//     MatchLexiconSuffix()        longest tail of 2 to 4 units that is a word
//     LexiconContainsUpper()      upper-cased word
//     LexiconPairWords()          every two-unit Chinese word
//
// Stored form (one sub-block of the plain model block), little-endian:
//   int32 N; N int32 offsets measured from the start of the offsets array;
//   the words, UTF-16 each ending in a 0 unit, packed in offset order.
// Words are sorted in ascending TinyString order without duplicates.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/recognition/text_containers.h"

namespace engine {

// The first units the lexicon index covers, and its table's entries (one more
// than the units: the end of the last unit's words).
inline constexpr uint16_t kLexiconIndexFirst = 0x4E00;
inline constexpr uint16_t kLexiconIndexLast = 0x9FFF;
inline constexpr int kLexiconIndexEntries = kLexiconIndexLast - kLexiconIndexFirst + 2;
inline constexpr int kLexiconPairBits = 1 << 19;

// Lookup aids for a list (IndexLexicon): where the words of each first unit of
// the CJK block begin (entry i: the first word whose first unit is
// kLexiconIndexFirst + i or above), and a bit per hashed pair of first two
// units that some word begins with, so that most absent keys need no search.
struct LexiconIndex {
  int32_t firstUnitStart[kLexiconIndexEntries];
  uint64_t pairBits[kLexiconPairBits / 64];
};

// A read-only view of one stored word list.
struct Lexicon {
  const int32_t* offsets;  // the offsets array (byte 4 of the stored list)
  int32_t wordCount;
  const LexiconIndex* index = nullptr;  // or none: every lookup searches all words
};

// Fills *index for the list and points the lexicon at it. Returns 1, or 0
// (lexicon unchanged) when the words do not ascend by their first unit.
int IndexLexicon(Lexicon* lexicon, LexiconIndex* index);

// Binds the stored list of length bytes at data into *out.
// Returns 1, or -1 (leaving *out empty) when data is null or misaligned, the
// count is negative, the offsets array or any word lies outside the length, or
// the last word is not terminated inside it.
// REQUIRES: data is 4-byte aligned; data stays alive while *out is used.
int BindLexicon(const uint8_t* data, int length, Lexicon* out);

// 1 when key is a word of the list, else 0. An empty list contains nothing.
int LexiconContains(const Lexicon& lexicon, const TinyString& key);

// 1 when key (3 to 7 Latin letters, any case) is a word of the list or the
// beginning of one, else 0.
int LexiconContainsLatinWord(const Lexicon& lexicon, const TinyString& key);

// The largest t in 2..4 (t <= length) whose last t units form a word, else 0.
int MatchLexiconSuffix(const Lexicon& lexicon, const TinyString& s);

// The length of s when its upper-cased form (a-z raised) is a word, else 0;
// strings shorter than 2 units give 0.
int LexiconContainsUpper(const Lexicon& lexicon, const TinyString& s);

// Appends to *pairs every word of exactly two CJK units (kFirstCjk and
// above), as first << 16 | second, in the list's order. Returns the number
// appended; 0 for an empty list or a null pairs.
int LexiconPairWords(const Lexicon& lexicon, std::vector<uint32_t>* pairs);

}  // namespace engine
