// The enciphering transform of the character-model block.
//
//   std::vector<uint8_t>  SeededPermutation()
//   bool                  EncipherModel()
//
// The generator is SplitMix64 and the shuffle a Fisher-Yates written here, so
// the enciphered bytes do not depend on a library's distribution or shuffle.

#include "tools/modelgen/lib/encipher.h"

#include "engine/recognition/descramble.h"

namespace modelgen {

namespace {

uint64_t NextRandom(uint64_t* state) {
  uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::vector<uint8_t> SeededPermutation(uint64_t* state) {
  std::vector<uint8_t> p(engine::kPermutationBytes);
  for (int i = 0; i < engine::kPermutationBytes; ++i) p[i] = static_cast<uint8_t>(i);
  for (int i = engine::kPermutationBytes - 1; i > 0; --i) {
    const int j = static_cast<int>(NextRandom(state) % static_cast<uint64_t>(i + 1));
    std::swap(p[i], p[j]);
  }
  return p;
}

bool EncipherModel(const std::vector<uint8_t>& plain, int period, uint64_t seed,
                   std::vector<uint8_t>* out, std::string* error) {
  if (period <= 0) {
    if (error != nullptr) *error = "encipher: period must be positive";
    return false;
  }
  out->clear();
  out->reserve(plain.size() + engine::kPermutationBytes * (plain.size() / period + 1));
  uint64_t state = seed;
  std::vector<uint8_t> perm = SeededPermutation(&state);
  out->insert(out->end(), perm.begin(), perm.end());
  for (size_t k = 0; k < plain.size(); ++k) {
    out->push_back(perm[plain[k]]);
    if (k > 0 && k % static_cast<size_t>(period) == 0 && k + 1 < plain.size()) {
      perm = SeededPermutation(&state);
      out->insert(out->end(), perm.begin(), perm.end());
    }
  }
  return true;
}

}  // namespace modelgen
