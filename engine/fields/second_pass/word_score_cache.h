// The cached n-gram score of a short string and the text edit distance of the
// field-text finishing.
//
//   ScoreWordCached()     back-off n-gram score of a string, prefixes cached
//   NgramScore()          score of the last unit given the ones before it
//   BackoffScore()        back-off score (mode 1) or weight (mode 0)
//   WordScoreCacheSize(), ClearWordScoreCache()   the process-wide cache
//   TextEditDistance()    Levenshtein distance of two UTF-16 strings
#pragma once

#include <cstdint>
#include <string>

namespace engine {

inline constexpr int kWordScoreCacheEntries = 1000;
inline constexpr int kWordScoreCacheFull = 999;
inline constexpr int kWordScoreMaxPrefix = 19;
inline constexpr float kUnknownUnigramScore = -99.0f;

// Sum of the n-gram scores of the length units (0 for an empty string).
// Prefixes of up to 19 units are cached process-wide; the cache is emptied when
// an insertion finds it holding 999 entries. Not thread-safe.
float ScoreWordCached(const uint16_t* units, int length);

// order 1, 2 or 3 over codes[0 .. order - 1]; anything else gives 0.
float NgramScore(const uint16_t* codes, int order);

// mode 1: the back-off score of the n-gram; mode 0: its back-off weight.
float BackoffScore(const uint16_t* codes, int order, int mode);

// Entries now in the word-score cache; emptying it (for tests).
int WordScoreCacheSize();
void ClearWordScoreCache();

// Levenshtein distance of two zero-terminated strings, each read up to 80
// units; a null string reads as empty.
int TextEditDistance(const uint16_t* a, const uint16_t* b);
// The same of a[0 .. n - 1] and b[0 .. m - 1], whatever their lengths.
int TextEditDistance(const uint16_t* a, int n, const uint16_t* b, int m);
// The same of two byte strings (letters of an address's labels, say).
int TextEditDistance(const std::string& a, const std::string& b);

}  // namespace engine
