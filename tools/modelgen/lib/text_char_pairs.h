// The character-pair tables of the character model: pairs of Chinese
// characters that follow each other inside jieba's words.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "tools/modelgen/lib/text_sources.h"

namespace modelgen {

struct CharPairOptions {
  int64_t minWeight = 10;   // pairs seen with less summed word frequency are dropped
  int maxFollowers = 300;   // most followers kept for one first character
  int maxPairs = 60000;     // most pairs kept in all (the stored index is 16-bit)
};

struct WeightedPair {
  uint16_t first;
  uint16_t second;
  int64_t weight;
};

// Adjacent pairs of characters in U+4E00..U+9FA5 inside each word, both mapped
// through the variant table, weighted by the word's frequency (a pair met twice
// in a word counts twice). The heaviest pairs are kept by the options (ties by
// codes); the result is sorted by first, then second code.
std::vector<WeightedPair> BuildCharPairs(const std::vector<WeightedWord>& jieba,
                                         const std::map<uint16_t, uint16_t>& variants,
                                         const CharPairOptions& options);

}  // namespace modelgen
