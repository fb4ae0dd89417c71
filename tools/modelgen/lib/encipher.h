// The enciphering transform of the character-model block: the exact inverse of
// the engine's DescrambleModel (engine/recognition/descramble.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

// A permutation of the 256 byte values drawn from a seeded generator (the same
// on every machine).
std::vector<uint8_t> SeededPermutation(uint64_t* state);

// Enciphers plain with the given period: a permutation, then each byte replaced
// by its permutation entry; after plain position k, when k is a positive
// multiple of the period and bytes remain, a new permutation follows.
// Permutations come from seed. Returns false (with *error set) for a period of
// 0 or less.
bool EncipherModel(const std::vector<uint8_t>& plain, int period, uint64_t seed,
                   std::vector<uint8_t>* out, std::string* error);

}  // namespace modelgen
