// The language models of the plain model block and the 404-feature classifier's
// tables, bound in place into records built in the model arena.
//
//   Arena
//     ModelArena              header at the start of the arena
//     ResetArenaAllocator(), ArenaAllocate()   the bump allocator
//   Loading
//     LoadLanguageModels()    binds block B into a LanguageModels record
//     PublishCharModel()      makes its classifier the process-wide one
//     ReleaseLanguageModels() undoes the binding
//     SetClassifierCharset()  charset flags of a classifier
//
// Block B: four sub-blocks, each an int32 byte length, the bytes, and 0 to 3 zero
// bytes up to a multiple of 4: 1 Chinese word list, 2 Latin word list (lexicon.h),
// 3 n-gram model (ngram.h), 4 classifier tables (two parts, each an int32 length
// and its bytes padded to a multiple of 4: the fine part, then the coarse part).
//
// Fine part: int32 A (2), B (30), C (8), D (256), E (classes); D codewords of A
// int32; E u16 class codes ascending; from AlignUp4(20 + 4AD + 2E) E class
// records of 552 bytes:
//   0..239 eigenvector codeword indices (byte 4d + q, d < 60, q < 4)
//   240..479 60 int32 mean; 480..511 8 uint32 eigenvalues; 512..543 8 int32
//   additive terms; 544 int32 residual divisor; 548 int32 constant.
// Coarse part: int32 output dims (60), input dims (404), shift base (8); 60 x 404
// i16 projection; int32 P (2), Q (30), S (256), reserved, U (classes), V
// (clusters), W (class codes); i16 projection shift, i16 scale shift; P*Q i16
// mean; P*Q u16 scale; S*P i16 codebook; pad; V*Q u8 cluster codes; pad; U u16
// cluster of each class; U u16 reserved; V u16 cluster sizes; 2 x V u16
// reserved; W u16 class codes; pad; U*Q u8 class mean codes.
#pragma once

#include <cstdint>

#include "engine/core/work_buffer.h"
#include "engine/recognition/lexicon.h"

namespace engine {

// Format constants of the classifier tables (the loader refuses others).
inline constexpr int kFineCodewordDims = 2;      // A
inline constexpr int kFineSubspaces = 30;        // B
inline constexpr int kFineEigenvectors = 8;      // C
inline constexpr int kFineCodewords = 256;       // D
inline constexpr int kProjectedDims = 60;        // A * B, P * Q
inline constexpr int kGlyphFeatureCount = 404;
inline constexpr int kClassRecordBytes = 552;
inline constexpr int kCoarseSubspaceDims = 2;    // P
inline constexpr int kCoarseSubspaces = 30;      // Q
inline constexpr int kCoarseCodewords = 256;     // S

// Charset flags of a classifier.
inline constexpr int kCharsetCjk = 2;
inline constexpr int kCharsetPunct = 4;
inline constexpr int kCharsetDigits = 8;
inline constexpr int kCharsetLatin = 16;
inline constexpr int kCharsetAll = 31;

// The per-class quadratic model; copied by value for every classification.
struct FineModel {
  int classCount;        // E
  int dims;              // A * B (60)
  int eigenvectors;      // C (8)
  int codewords;         // D (256)
  int usable;            // 1; 0 marks the model unusable
  int recordOffset;      // offset of the class records in the fine part
  int recordBytes;       // 552
  int codewordDims;      // A
  int subspaceEigen;     // B * C
  int subspaces;         // B
  // The current class, pointed at by the classifier's class distance.
  const int32_t* mean;          // 60 int32
  const uint32_t* eigenvalues;  // 8, largest first
  const int32_t* residualDivisor;
  const int32_t* additive;      // 8
  const int32_t* constant;
  const uint8_t* record;
  const uint16_t* classCodes;  // E codes, ascending
  const int32_t* codebook;     // D codewords of A int32
  const uint8_t* part;         // start of the fine part
};

// The 404-feature classifier; lives in one 131,072-byte block of the arena.
struct CharClassifier {
  // Coarse counts and shifts.
  int clusterCount;      // V
  int classCount;        // U
  int projectionShift;   // i16 of the tables (4)
  int scaleShift;        // i16 of the tables (10)
  // Coarse tables.
  const int16_t* coarseMean;          // P * Q
  const uint16_t* coarseScale;        // P * Q, 1024 = 1.0
  const int16_t* coarseCodebook;      // S codewords of P i16
  const uint8_t* clusterCodes;        // V * Q codeword indices
  const uint16_t* classCluster;       // U, each below V (checked at loading)
  const uint16_t* clusterSizes;       // V
  const uint16_t* coarseClassCodes;   // W
  const uint8_t* classMeanCodes;      // U * Q codeword indices
  // The classes of each cluster, ascending: clusterClasses[clusterClassStart[v]
  // .. clusterClassStart[v + 1]). Made at loading (ListClassesByCluster); while
  // null the pre-selection reads classCluster for every class instead.
  const int32_t* clusterClassStart;   // V + 1
  const uint16_t* clusterClasses;     // U
  int subspaceDims;   // P
  int subspaces;      // Q
  int codewords;      // S
  int classCodeCount; // W
  // Projection.
  int projectedDims;  // 60
  int featureCount;   // 404
  int shiftBase;      // 8
  const int16_t* projection;  // 60 rows of 404
  FineModel fine;
  int charset;  // kCharset* flags; 31 after loading
};
static_assert(sizeof(CharClassifier) <= kClassifierWorkBytes);

// What block B gives.
struct LanguageModels {
  CharClassifier* classifier;
  Lexicon latinWords;
  Lexicon chineseWords;
};

// Header at the start of the arena; the LanguageModels record follows it.
struct ModelArena {
  const uint8_t* blockB;
  int blockLength;
  LanguageModels* models;  // set after a successful load
};

// The classifier ClassifyCharImage uses; null until published.
extern CharClassifier* ActiveCharClassifier;

// Points the bump allocator at size bytes from start (nothing freed singly).
void ResetArenaAllocator(uint8_t* start, int size);
// bytes from the allocator, 8-byte aligned, or null when the new cursor would
// not stay strictly below start + size.
void* ArenaAllocate(int bytes);

// Binds block B into records built in the arena; *holder receives the arena.
// Returns 1, or -1 when an argument is missing, the arena is too small, or block
// B (or a table inside it) does not fit its length; nothing further is bound.
// REQUIRES: arena and blockB 4-byte aligned; both outlive every use.
int LoadLanguageModels(ModelArena** holder, uint8_t* arena, int arenaSize, const uint8_t* blockB,
                       int blockLength);

// ActiveCharClassifier := the holder's classifier (null when not loaded).
void PublishCharModel(const ModelArena* holder);

// Clears the holder's classifier pointer and, when it is the published one,
// ActiveCharClassifier. Returns 1.
int ReleaseLanguageModels(ModelArena* holder);

// classifier->charset := flags. Returns 1, or -1 for a null classifier.
int SetClassifierCharset(CharClassifier* classifier, int flags);

}  // namespace engine
