// Traditional to simplified Chinese characters.
//
//   uint16_t                TraditionalToSimplified()
//   const TraditionalPair*  TraditionalTable()

#include "engine/recognition/traditional_simplified.h"

namespace engine {

namespace {

constexpr TraditionalPair kTable[] = {
#include "engine/recognition/traditional_simplified_table.inc"
};
constexpr int kTableSize = static_cast<int>(sizeof kTable / sizeof kTable[0]);
constexpr uint16_t kFirstKey = kTable[0].traditional;
constexpr uint16_t kLastKey = kTable[kTableSize - 1].traditional;

// The simplified form of every code from the first key to the last, 0 for a
// code that is no key; filled from the end so that a doubled key keeps its
// first (primary) entry.
struct DirectTable {
  uint16_t simplified[kLastKey - kFirstKey + 1];
};

constexpr DirectTable MakeDirectTable() {
  DirectTable t{};
  for (int i = kTableSize - 1; i >= 0; --i) t.simplified[kTable[i].traditional - kFirstKey] = kTable[i].simplified;
  return t;
}

constexpr DirectTable kDirect = MakeDirectTable();

}  // namespace

/*
 * TraditionalToSimplified
 *   code   a UTF-16 code unit
 * Returns the simplified form, or code unchanged.
 * Notes:
 *   1. A doubled key gives its first entry, the primary form.
 *   2. One step only: 麼 gives 么, and 么 (itself a key) gives 幺 only when
 *      converted again.
 *   3. Read from a direct table over the keys' range (42 KB), since the
 *      decoders convert every tail they score.
 */
uint16_t TraditionalToSimplified(uint16_t code) {
  if (code < kFirstKey || code > kLastKey) return code;
  const uint16_t simplified = kDirect.simplified[code - kFirstKey];
  return simplified == 0 ? code : simplified;
}

const TraditionalPair* TraditionalTable(int* count) {
  if (count != nullptr) *count = kTableSize;
  return kTable;
}

}  // namespace engine
