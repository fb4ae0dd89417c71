// Readings of Chinese characters in toneless pinyin.
//
//   int  PinyinReadings()

#include "engine/recognition/pinyin_readings.h"

#include <algorithm>

namespace engine {

namespace {

#include "engine/recognition/pinyin_readings_table.inc"

constexpr int kFurtherCount = static_cast<int>(sizeof kFurtherReadings / sizeof kFurtherReadings[0]);

}  // namespace

/*
 * PinyinReadings
 *   code      a UTF-16 code unit
 *   readings  receives up to max pointers to static syllables
 *   max       the room in readings
 * Returns the number of readings written.
 * Notes:
 *   1. The first reading is Unihan's kMandarin one; the further readings
 *      follow in the order the generator kept (kMandarin, then the two modern
 *      dictionaries), each once. A surname is often read by a further one.
 */
int PinyinReadings(uint16_t code, const char** readings, int max) {
  if (readings == nullptr || max <= 0 || code < kReadingFirstCode || code > kReadingLastCode) return 0;
  const uint16_t first = kFirstReadings[code - kReadingFirstCode];
  if (first == 0) return 0;
  int n = 0;
  readings[n++] = kReadingSyllables[first];
  const uint16_t(*begin)[2] = kFurtherReadings;
  const uint16_t(*end)[2] = kFurtherReadings + kFurtherCount;
  const uint16_t(*at)[2] = std::lower_bound(begin, end, code, [](const uint16_t(&e)[2], uint16_t c) { return e[0] < c; });
  for (; at != end && (*at)[0] == code && n < max; ++at) readings[n++] = kReadingSyllables[(*at)[1]];
  return n;
}

}  // namespace engine
