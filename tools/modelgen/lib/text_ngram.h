// The character n-gram model of the plain model block (sub-block 3): a back-off
// bigram model of the characters inside jieba's words, in log10.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/modelgen/lib/block_b_writer.h"
#include "tools/modelgen/lib/text_word_lists.h"

namespace modelgen {

inline constexpr uint16_t kSentenceEnd = 0;    // record 0: after a word's last character
inline constexpr uint16_t kSentenceStart = 1;  // record 1: before a word's first character

struct NgramOptions {
  double discount = 0.75;     // taken from every kept bigram's weighted count
  double minBigramCount = 0;  // bigrams of a smaller weighted count are left to back-off
  int maxBigrams = 0;         // most bigrams kept (heaviest first); 0 keeps all
};

// Quantises values into at most 255 levels: equal-width bins over the values'
// range, each level the mean of the values in its bin. *levels receives the
// level values, *index the level of each value. Deterministic.
void QuantiseLevels(const std::vector<double>& values, std::vector<float>* levels,
                    std::vector<uint8_t>* index);

// Estimates the model from the words made only of characters U+4E00..U+9FA5,
// each read as a sentence start, its characters and a sentence end and weighted
// by its frequency:
//   unigram  log10 P(c) = log10 (count(c) / total), over characters and ends;
//            the sentence start, never predicted, gets the lowest level;
//   bigram   log10 P(b | a) = log10 ((count(a b) - discount) / count(a));
//   back-off log10 of the mass left to the unigrams of the characters not kept
//            after a, over their unigram mass; "none" where nothing follows a.
NgramTables BuildNgramTables(const std::vector<CjkWord>& words, const NgramOptions& options);

}  // namespace modelgen
