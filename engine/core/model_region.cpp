// The compiled-in model data.
//
//   Embedded bytes
//     const uint8_t*  ModelRegionData()
//     int             ModelRegionLength()
//   Layout
//     int             SplitModelRegion()
//
// The bytes are placed by model_region.S (an .incbin of the model file, 4-byte
// aligned, between two symbols).

#include "engine/core/model_region.h"

#include <cstring>

extern "C" {
extern const uint8_t card_model_region_start[];
extern const uint8_t card_model_region_end[];
}

namespace engine {

namespace {

int32_t ReadInt32(const uint8_t* p) {
  uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  int32_t s;
  std::memcpy(&s, &v, 4);
  return s;
}

}  // namespace

/*
 * ModelRegionData
 * Returns the first byte of the embedded region (4-byte aligned).
 */
const uint8_t* ModelRegionData() { return card_model_region_start; }

/*
 * ModelRegionLength
 * Returns the number of embedded bytes.
 */
int ModelRegionLength() {
  return static_cast<int>(card_model_region_end - card_model_region_start);
}

/*
 * SplitModelRegion
 *   region    the region's bytes
 *   length    the region's length
 *   blockA    receives the start of block A (enciphered character model)
 *   lengthA   receives its length
 *   blockB    receives the start of block B (plain language models)
 *   lengthB   receives its length
 * Returns 1, or -1 on a malformed region (outputs null and 0).
 * Notes:
 *   1. The lengths come from the data: each is checked against what remains
 *      before it is used, so a damaged or truncated file is refused instead
 *      of sending a reader past the region.
 *   2. Lengths must be multiples of 4: block B is bound in place, and its
 *      tables are read as 4-byte integers from aligned addresses.
 *   3. Nothing may follow block B: trailing bytes mean the two lengths do not
 *      describe this file.
 */
int SplitModelRegion(const uint8_t* region, int length, const uint8_t** blockA, int* lengthA,
                     const uint8_t** blockB, int* lengthB) {
  if (blockA == nullptr || lengthA == nullptr || blockB == nullptr || lengthB == nullptr) return -1;
  *blockA = nullptr;
  *blockB = nullptr;
  *lengthA = 0;
  *lengthB = 0;
  if (region == nullptr || length < 8) return -1;
  const int64_t a = ReadInt32(region);
  if (a < 0 || a % 4 != 0 || a > static_cast<int64_t>(length) - 8) return -1;
  const int64_t b = ReadInt32(region + 4 + a);
  if (b < 0 || b % 4 != 0 || 8 + a + b != static_cast<int64_t>(length)) return -1;
  *blockA = region + 4;
  *lengthA = static_cast<int>(a);
  *blockB = region + 8 + a;
  *lengthB = static_cast<int>(b);
  return 1;
}

}  // namespace engine
