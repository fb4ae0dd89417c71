// The character n-gram model of the plain model block and its lookup.
//
//   BindNgramModel()   checks sub-block 3 and binds the process-wide model
//   NgramLookup()      unigram or bigram log-probability and back-off weight
//
// Stored form (little-endian): int32 unigram count U; int32 bigram count G; 255
// floats unigram log-probabilities; 255 floats back-off weights; 255 floats bigram
// log-probabilities; U unigram records of 12 bytes ascending by code; G bigram
// records of 3 bytes (u16 code of the second character, byte table index),
// ascending by second code within each first character's range.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int kNgramTableEntries = 255;
inline constexpr int kNgramUnigramOffset = 8;
inline constexpr int kNgramBackoffOffset = 1028;
inline constexpr int kNgramBigramOffset = 2048;
inline constexpr int kNgramRecordsOffset = 3068;
inline constexpr int kNgramBigramRecordBytes = 3;
inline constexpr int kNgramNoBackoff = 255;        // back-off index read as 0.0
inline constexpr int32_t kNgramNoBigramFirst = 2147483647;

// One unigram record.
struct NgramUnigram {
  uint16_t code;
  uint8_t logProbIndex;
  uint8_t backoffIndex;  // 255: no back-off weight
  int32_t firstBigram;   // 2,147,483,647 when the code has no bigrams
  int32_t lastBigram;    // inclusive; -1 when the code has no bigrams
};
static_assert(sizeof(NgramUnigram) == 12);

// The binding: six pointers into sub-block 3.
struct NgramModel {
  const int32_t* header;           // U, G
  const NgramUnigram* unigrams;
  const uint8_t* bigrams;          // 3-byte records
  const float* unigramLogProb;     // 255
  const float* backoff;            // 255
  const float* bigramLogProb;      // 255
};

// The process-wide binding; all null until bound.
extern NgramModel BoundNgramModel;

// Binds sub-block 3 (length bytes at data). Returns 1, or -1 (binding cleared)
// when data is null or misaligned, a count is negative, the records do not fit
// the length, or a unigram's bigram range lies outside the bigram records.
// REQUIRES: data 4-byte aligned and alive while the binding is used.
int BindNgramModel(const uint8_t* data, int length);

// Clears the binding.
void UnbindNgramModel();

// codes[0] (order 1) or codes[0], codes[1] (order 2): returns 1 when found, 0
// otherwise; *logProb and *backoff receive the values the lookup reached.
int NgramLookup(const uint16_t* codes, int order, float* logProb, float* backoff);

}  // namespace engine
