// A fixed set of 16-bit codes, made at compile time from a list and tested by
// one bit (8 KB a set).
#pragma once

#include <cstdint>

namespace engine {

struct CodeSet {
  uint64_t bits[65536 / 64] = {};
  constexpr bool Has(uint16_t code) const { return (bits[code >> 6] >> (code & 63)) & 1; }
};

// The set of the first count codes of list.
template <typename Unit>
constexpr CodeSet MakeCodeSet(const Unit* list, int count) {
  CodeSet set;
  for (int i = 0; i < count; ++i) {
    const uint16_t c = static_cast<uint16_t>(list[i]);
    set.bits[c >> 6] |= uint64_t{1} << (c & 63);
  }
  return set;
}

}  // namespace engine
