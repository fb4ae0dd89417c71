// Deciphering of the enciphered character-model block.
//
//   DescrambleModel()   byte substitution whose table is renewed at a fixed period
//
// Enciphered form: a 256-byte permutation, then cipher bytes. After output
// position k is written, when k is a positive multiple of the period and input
// remains, the next 256 input bytes are a new permutation and produce no output.
// Each table is the inverse of its permutation (byte value -> its position).
#pragma once

#include <cstdint>

namespace engine {

// Bytes of one permutation in the enciphered form.
inline constexpr int kPermutationBytes = 256;

// Deciphers inputLength bytes of input into out and stores the number of bytes
// written in *outLength.
// Returns 1, or -1 (with *outLength 0) when an argument is missing, the period
// is 0 or less, fewer than 256 bytes remain where a permutation is due, or a
// permutation repeats a byte value.
// REQUIRES: out holds inputLength bytes.
int DescrambleModel(uint8_t* out, const uint8_t* input, int inputLength, int* outLength,
                    int period);

}  // namespace engine
