// The cached n-gram score of a short string and the text edit distance.
//
//   Word scores
//     float ScoreWordCached()
//     float NgramScore()
//     float BackoffScore()
//     int   WordScoreCacheSize()
//     void  ClearWordScoreCache()
//   Edit distance
//     int   TextEditDistance()

#include "engine/fields/second_pass/word_score_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/recognition/ngram.h"

namespace engine {

namespace {

struct CacheEntry {
  uint16_t units[kWordScoreMaxPrefix + 1];  // zero-terminated
  float score;
};

// The process-wide cache, filled in order; lives for the whole process.
CacheEntry gCache[kWordScoreCacheEntries];
int gCacheCount = 0;

int Lookup(const uint16_t* codes, int order, float* logProb, float* backoff) {
  float lp = 0.0f, bo = 0.0f;
  const int found = NgramLookup(codes, order, &lp, &bo);
  *logProb = found ? lp : 0.0f;
  *backoff = found ? bo : 0.0f;
  return found;
}

// Newest entry holding exactly the first n units, or -1.
int FindPrefix(const uint16_t* units, int n) {
  for (int i = gCacheCount - 1; i >= 0; --i) {
    const CacheEntry& e = gCache[i];
    if (e.units[n] != 0) continue;
    if (std::memcmp(e.units, units, static_cast<size_t>(n) * 2) == 0) {
      bool shorter = false;
      for (int k = 0; k < n; ++k) {
        if (e.units[k] == 0) shorter = true;
      }
      if (!shorter) return i;
    }
  }
  return -1;
}

void Insert(const uint16_t* units, int n, float score) {
  if (n > kWordScoreMaxPrefix || n <= 0) return;
  if (gCacheCount >= kWordScoreCacheFull) gCacheCount = 0;
  CacheEntry& e = gCache[gCacheCount++];
  std::memset(e.units, 0, sizeof(e.units));
  std::memcpy(e.units, units, static_cast<size_t>(n) * 2);
  e.score = score;
}

}  // namespace

/*
 * ScoreWordCached
 *   units, length   the string
 * Returns the sum of its n-gram scores.
 * Notes:
 *   1. The same short words are scored again and again while a line is
 *      decoded; the longest cached prefix starts the sum.
 *   2. The model knows unigrams and bigrams only; the third order always
 *      backs off to the bigram of the last two units.
 */
float ScoreWordCached(const uint16_t* units, int length) {
  if (units == nullptr || length <= 0) return 0.0f;
  float sum = 0.0f;
  int k = 0;
  for (int n = std::min(length, kWordScoreMaxPrefix); n >= 1; --n) {
    const int i = FindPrefix(units, n);
    if (i >= 0) {
      sum = gCache[i].score;
      k = n;
      break;
    }
  }
  if (k == 0) {
    sum = NgramScore(units, 1);
    Insert(units, 1, sum);
    k = 1;
  }
  if (k == 1 && length > 1) {
    sum += NgramScore(units, 2);
    Insert(units, 2, sum);
    k = 2;
  }
  for (int i = k; i < length; ++i) {
    sum += NgramScore(units + i - 2, 3);
    Insert(units, i + 1, sum);
  }
  return sum;
}

/*
 * NgramScore
 *   codes, order   the n-gram (order 1 to 3)
 * Returns the back-off score of its last unit.
 * Notes:
 *   1. An unknown unigram scores -99; an unknown pair backs off to the first
 *      unit's weight and the second unit's unigram score.
 */
float NgramScore(const uint16_t* codes, int order) {
  if (codes == nullptr) return 0.0f;
  float lp, bo;
  switch (order) {
    case 1:
      return Lookup(codes, 1, &lp, &bo) ? lp : kUnknownUnigramScore;
    case 2: {
      if (Lookup(codes, 2, &lp, &bo)) return lp;
      const float weight = Lookup(codes, 1, &lp, &bo) ? bo : 0.0f;
      return weight + NgramScore(codes + 1, 1);
    }
    case 3:
      return BackoffScore(codes, 2, 0) + BackoffScore(codes + 1, 2, 1);
    default:
      return 0.0f;
  }
}

/*
 * BackoffScore
 *   codes, order   the n-gram
 *   mode           1: its score; 0: its back-off weight (0 when unknown)
 */
float BackoffScore(const uint16_t* codes, int order, int mode) {
  if (codes == nullptr || order < 1 || order > 3) return 0.0f;
  float lp, bo;
  if (mode == 0) {
    if (order > 2) return 0.0f;
    return Lookup(codes, order, &lp, &bo) ? bo : 0.0f;
  }
  if (order <= 2 && Lookup(codes, order, &lp, &bo)) return lp;
  if (order == 1) return kUnknownUnigramScore;
  return BackoffScore(codes, order - 1, 0) + BackoffScore(codes + 1, order - 1, 1);
}

int WordScoreCacheSize() { return gCacheCount; }

void ClearWordScoreCache() { gCacheCount = 0; }

/*
 * TextEditDistance
 *   a, b   zero-terminated strings (read up to 80 units)
 * Returns the number of insertions, deletions and substitutions.
 */
int TextEditDistance(const uint16_t* a, const uint16_t* b) {
  constexpr int kMax = 80;
  int n = 0, m = 0;
  while (a != nullptr && n < kMax && a[n] != 0) ++n;
  while (b != nullptr && m < kMax && b[m] != 0) ++m;
  return TextEditDistance(a, n, b, m);
}

namespace {

template <typename Unit>
int EditDistanceOf(const Unit* a, int n, const Unit* b, int m) {
  std::vector<int> prev(m + 1), cur(m + 1);
  for (int j = 0; j <= m; ++j) prev[j] = j;
  for (int i = 1; i <= n; ++i) {
    cur[0] = i;
    for (int j = 1; j <= m; ++j) {
      const int sub = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
    }
    prev.swap(cur);
  }
  return prev[m];
}

}  // namespace

int TextEditDistance(const uint16_t* a, int n, const uint16_t* b, int m) { return EditDistanceOf(a, n, b, m); }

int TextEditDistance(const std::string& a, const std::string& b) {
  return EditDistanceOf(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
}

}  // namespace engine
