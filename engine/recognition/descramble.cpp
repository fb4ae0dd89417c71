// Deciphering of the enciphered character-model block.
//
//   int  DescrambleModel()

#include "engine/recognition/descramble.h"

#include <algorithm>

namespace engine {

namespace {

// Makes table the inverse of the permutation at p; 0 when p repeats a value.
int InvertPermutation(const uint8_t* p, uint8_t* table) {
  bool seen[kPermutationBytes] = {};
  for (int i = 0; i < kPermutationBytes; ++i) {
    if (seen[p[i]]) return 0;
    seen[p[i]] = true;
    table[p[i]] = static_cast<uint8_t>(i);
  }
  return 1;
}

}  // namespace

/*
 * DescrambleModel
 *   out          output buffer (as long as the input)
 *   input        enciphered bytes
 *   inputLength  number of enciphered bytes
 *   outLength    receives the number of deciphered bytes
 *   period       output positions between permutations
 * Returns 1, or -1 on a malformed block (see the header).
 * Notes:
 *   1. The period is checked first: with 0 or less every output position would
 *      call for a new permutation (or the test would divide by zero).
 *   2. A permutation due where fewer than 256 bytes remain would read past the
 *      input; the block is refused instead. Input that ends exactly where a
 *      permutation is due is complete.
 *   3. A permutation that repeats a byte value has no inverse; deciphering with
 *      it would silently corrupt the model, so the block is refused.
 *   4. The bytes between two permutations are deciphered as one run.
 */
int DescrambleModel(uint8_t* out, const uint8_t* input, int inputLength, int* outLength,
                    int period) {
  if (outLength == nullptr) return -1;
  *outLength = 0;
  if (out == nullptr || input == nullptr) return -1;
  if (period <= 0 || inputLength < kPermutationBytes) return -1;

  uint8_t table[kPermutationBytes];
  if (!InvertPermutation(input, table)) return -1;
  int pos = kPermutationBytes;
  int k = 0;
  int64_t due = period;  // the output position after which a permutation is due
  while (pos < inputLength) {
    // One run under the current table: up to and including position due.
    const int run = static_cast<int>(std::min<int64_t>(due - k + 1, inputLength - pos));
    for (int i = 0; i < run; ++i) out[k + i] = table[input[pos + i]];
    k += run;
    pos += run;
    if (k - 1 < due) break;  // the input ended first
    due += period;
    if (pos < inputLength) {
      if (inputLength - pos < kPermutationBytes) return -1;
      if (!InvertPermutation(input + pos, table)) return -1;
      pos += kPermutationBytes;
    }
  }
  *outLength = k;
  return 1;
}

}  // namespace engine
