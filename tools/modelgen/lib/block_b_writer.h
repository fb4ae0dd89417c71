// Writers of the plain model block (block B) and of its n-gram and classifier
// sub-blocks (formats in engine/recognition/language_models.h and ngram.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

// A quantised back-off bigram model.
struct NgramTables {
  std::vector<float> unigramLogProb;  // at most 255 levels
  std::vector<float> backoff;         // at most 255 levels
  std::vector<float> bigramLogProb;   // at most 255 levels
  struct Bigram {
    uint16_t code;   // second character
    uint8_t level;   // index into bigramLogProb
  };
  struct Unigram {
    uint16_t code;
    uint8_t level;         // index into unigramLogProb
    uint8_t backoffLevel;  // index into backoff, 255 for none
    std::vector<Bigram> bigrams;
  };
  std::vector<Unigram> unigrams;  // any order; written ascending by code
};

// Writes sub-block 3. Returns false (with *error set) on a table over 255
// levels, a level outside its table, or a code given twice.
bool WriteNgramModel(const NgramTables& tables, std::vector<uint8_t>* out, std::string* error);

// The 404-feature classifier's tables, as stored.
struct ClassifierTables {
  // Fine part (A 2, B 30, C 8, D 256 are fixed).
  std::vector<int32_t> fineCodebook;  // 256 codewords of 2 int32
  std::vector<uint16_t> classCodes;   // E codes, ascending
  struct ClassRecord {
    uint8_t eigenCodes[240];
    int32_t mean[60];
    uint32_t eigenvalues[8];
    int32_t additive[8];
    int32_t residualDivisor;
    int32_t constant;
  };
  std::vector<ClassRecord> records;  // E records
  // Coarse part (P 2, Q 30, S 256 fixed).
  int32_t shiftBase = 8;
  std::vector<int16_t> projection;    // 60 x 404
  int32_t reserved = 500;
  int16_t projectionShift = 4;
  int16_t scaleShift = 10;
  std::vector<int16_t> coarseMean;    // 60
  std::vector<uint16_t> coarseScale;  // 60
  std::vector<int16_t> coarseCodebook;  // 256 x 2
  std::vector<uint8_t> clusterCodes;    // V x 30
  std::vector<uint16_t> classCluster;   // E
  std::vector<uint16_t> clusterSizes;   // V
  std::vector<uint8_t> classMeanCodes;  // E x 30
};

// Writes sub-block 4 (fine part, then coarse part). Returns false (with *error
// set) when a table's size does not match the class and cluster counts.
bool WriteClassifierTables(const ClassifierTables& tables, std::vector<uint8_t>* out,
                           std::string* error);

// Writes block B: each sub-block as its int32 length, its bytes and 0 to 3 zero
// bytes. The result's length is a multiple of 4.
std::vector<uint8_t> WriteBlockB(const std::vector<uint8_t>& chineseWords,
                                 const std::vector<uint8_t>& latinWords,
                                 const std::vector<uint8_t>& ngram,
                                 const std::vector<uint8_t>& classifier);

}  // namespace modelgen
