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

}  // namespace

/*
 * TraditionalToSimplified
 *   code   a UTF-16 code unit
 * Returns the simplified form, or code unchanged.
 * Notes:
 *   1. The search finds the first entry of a key, so a doubled key always gives
 *      its primary form.
 *   2. One step only: 麼 gives 么, and 么 (itself a key) gives 幺 only when
 *      converted again.
 */
uint16_t TraditionalToSimplified(uint16_t code) {
  int lo = 0, hi = kTableSize;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (kTable[mid].traditional < code) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < kTableSize && kTable[lo].traditional == code ? kTable[lo].simplified : code;
}

const TraditionalPair* TraditionalTable(int* count) {
  if (count != nullptr) *count = kTableSize;
  return kTable;
}

}  // namespace engine
