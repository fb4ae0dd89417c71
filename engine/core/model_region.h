// The compiled-in model data (ModelRegion), embedded into the engine library
// at build time from resources/model/model_region.bin.
//
//   ModelRegionData(), ModelRegionLength()   the embedded bytes
//   SplitModelRegion()                       block A and block B of a region
//
// Layout: int32 length of block A, block A (the enciphered character-model
// image), int32 length of block B, block B (the plain block of word lists,
// n-gram model and classifier tables). All integers little-endian; the region
// starts on a 4-byte boundary and both lengths are multiples of 4, so block B
// is 4-byte aligned too.
#pragma once

#include <cstdint>

namespace engine {

// Output bytes between two permutations of the enciphered block A; the model
// tool enciphers with the same value.
inline constexpr int kModelCipherPeriod = 32768;

// Start of the embedded region; 4-byte aligned, never null.
const uint8_t* ModelRegionData();

// Length of the embedded region in bytes.
int ModelRegionLength();

// Finds block A and block B in the region of length bytes.
// Returns 1, or -1 (outputs null and 0) when an argument is missing, a length
// is negative, not a multiple of 4 or reaches past the region, or bytes follow
// block B. REQUIRES: region 4-byte aligned when its blocks are to be read in place.
int SplitModelRegion(const uint8_t* region, int length, const uint8_t** blockA, int* lengthA,
                     const uint8_t** blockB, int* lengthB);

}  // namespace engine
