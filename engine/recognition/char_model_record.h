// The records of the character model, the recognizer context's `charModel`
// (the image layout, loading and lookups: recognition/char_model.h).
#pragma once

#include <cstdint>

#include "engine/core/work_buffer.h"
#include "engine/recognition/latin_dictionary_record.h"

namespace engine {

inline constexpr int kClassCodeCount = 10403;     // item 17
inline constexpr int kGlyphClassCount = 60;        // classes of the 32 x 32 classifier
inline constexpr int kGlyphClusterCount = 64;      // items 30 and 32
inline constexpr int kMaxClusterMembers = 2880;    // S_A and S_B
inline constexpr int kMaxVariants = 10403;         // V < 10,404
inline constexpr int kMaxPrototypeMembers = 166448;  // S_C
inline constexpr int kCoarsePrototypesPerClass = 12;
inline constexpr int kCoarsePrototypeBytes = 20;   // 3 bytes, then the 17-byte coarse vector
inline constexpr int kFinePrototypeBytes = 84;     // u32 radius, then the 80-byte fine vector
inline constexpr int kAttributeRecordBytes = 22;
inline constexpr int kAttributeArrays = 8;
inline constexpr int kReservedBlockBytes = 256;
inline constexpr int kDictionaryCheckWord = 1234;
inline constexpr int kPrototypeBlockHead = 6272;
inline constexpr int kPrototypeRecords = 2048;
inline constexpr int kPrototypeRecordBytes = 68;
inline constexpr int kGlyphFeatureImageBytes = 3136;
inline constexpr int kGlyph32Side = 32;
inline constexpr int kGlyph32Candidates = 10;
inline constexpr int kBitMaskCount = 12;
// Longest class index list a pair promotion writes.
inline constexpr int kPairClassListCapacity = kClassCodeCount;

// {count, first index} of one character's followers or predecessors.
struct PairRange {
  uint16_t count;
  uint16_t first;
};
static_assert(sizeof(PairRange) == 4);

// One record of a cluster table: centre vector and the number of its members.
struct GlyphCluster {
  uint8_t centre[16];
  int32_t memberCount;
};
static_assert(sizeof(GlyphCluster) == 20);

// One candidate of the 32 x 32 classifier (all fields unsigned 16-bit).
struct Glyph32Candidate {
  uint16_t code;
  uint16_t classIndex;
  uint16_t coarseDistance;
  uint16_t fineDistance;
  uint16_t fineSlot;   // best fine prototype within the class
  uint16_t score;      // 10 x coarse distance + fine distance
};

// The character model. Every pointer points into the deciphered image, which
// must outlive the model. All fields are zero/null until LoadCharModel succeeds.
struct CharModel {
  // ---- Tables, fixed after loading. ----
  uint16_t bitMasks[kBitMaskCount];  // 1 << k

  LatinDictionary latin;  // items 2 to 14

  // Attribute digits 0..9 of each 60-entry table entry (item 29): arrays 0..7
  // take the digits at record offsets 9, 11, 5, 7, 13, 15, 17, 19.
  uint8_t attributes[kAttributeArrays][kGlyphClassCount];

  const uint16_t* glyphClassCodes;  // item 16: 60 codes of the 32 x 32 classes
  const uint16_t* classCodes;       // item 17: 10,403 codes, ascending

  // Character pairs (items 18 to 25): a follower list per first character and a
  // predecessor list per second character; both lists hold pairCount codes.
  int firstCharCount;                    // K1
  const uint16_t* firstCharCodes;        // ascending
  const PairRange* followerRanges;       // ranges into followers
  const uint16_t* followers;
  int secondCharCount;                   // K2
  const uint16_t* secondCharCodes;       // ascending
  const PairRange* predecessorRanges;    // ranges into predecessors
  const uint16_t* predecessors;
  int pairCount;                         // P

  // Variants (items 26 to 28).
  int variantCount;                // V
  const uint16_t* variantKeys;     // ascending
  const uint16_t* variantValues;   // replacement of each key

  // 32 x 32 classifier prototypes (items 34 to 37).
  const uint8_t* coarsePrototypeCounts;  // c3, 60 bytes
  const uint8_t* coarsePrototypes;       // records e = 12 c + k, 20 bytes each
  int coarsePrototypeTotal;              // sum of c3
  const uint8_t* finePrototypeCounts;    // c4, 60 bytes
  const uint8_t* finePrototypes;         // in class order, 84 bytes each
  int finePrototypeTotal;                // sum of c4
  int finePrototypeStart[kGlyphClassCount];  // first fine prototype of each class

  // The current cluster table (table A): 64 clusters and their member list,
  // cluster 0's members first. Every member is below 720 and below
  // coarsePrototypeTotal (checked at loading).
  const GlyphCluster* clusters;
  const uint16_t* clusterMembers;
  int clusterMemberTotal;  // S_A

  // ---- Written by lookups. ----
  int lastFound;  // position found by the latest SearchCodeRange

  // ---- Working fields of the cell classifiers; every call overwrites them. ----
  uint8_t featureImage[kGlyphFeatureImageBytes];  // glyph of the 404-feature path
  int smallGlyph;   // set by the glyph preparation of either classifier
  int twoPart;      // set by the 32 x 32 normalisation
  int resultCount;  // candidates of the latest 404-feature cell classification
  uint8_t glyph32[kGlyph32Side * kGlyph32Side];  // 0 ink, 255 paper
  uint8_t coarseVector[17];
  uint8_t fineVector[80];
  uint8_t aspect;
  uint16_t triedMask[kGlyphClassCount];   // 12-bit masks of tried coarse prototypes
  uint16_t bestCoarse[kGlyphClassCount];  // best coarse distance of each class
  Glyph32Candidate candidates[kGlyph32Candidates];
  int candidateCount;
  int bestFinePrototype;  // number of the best candidate's best fine prototype
};

}  // namespace engine
