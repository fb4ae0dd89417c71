// TinyString: construction from a UTF-16 word, sub-strings and ordering.
//
//   TinyString::TinyString(const uint16_t*)
//   TinyString::substr()
//   TinyString::Compare()
//
// Xiao_Shuzu, Reverse and the rest of TinyString are defined inline in the
// header: they are plain fixed-size values that the passes copy freely.

#include "engine/recognition/text_containers.h"

#include <cstdlib>

namespace engine {

TinyString::TinyString(const uint16_t* word) : units{}, length(0) {
  if (word == nullptr) return;
  for (int i = 0; word[i] != 0; ++i) {
    if (length >= static_cast<uint64_t>(kTinyCapacity)) break;
    units[length++] = word[i];
  }
}

/*
 * TinyString::substr
 *   pos   first unit position of the unit array
 *   n     number of units
 * Returns a string of length n holding units pos .. pos + n - 1.
 * Notes:
 *   1. The copy reads the unit array, not the string: units at or past the
 *      length are copied as stored. The decoders rely on this when they cut a
 *      word out of a path they are still building.
 *   2. A request reaching past the 200 units is a caller's contract breach, not
 *      bad input; the program stops rather than read another record's bytes.
 */
TinyString TinyString::substr(int pos, int n) const {
  if (pos < 0 || n < 0 || pos + n > kTinyCapacity) std::abort();
  TinyString out;
  for (int i = 0; i < n; ++i) out.units[i] = units[pos + i];
  out.length = static_cast<uint64_t>(n);
  return out;
}

int TinyString::Compare(const TinyString& other) const {
  const uint64_t n = length < other.length ? length : other.length;
  for (uint64_t i = 0; i < n; ++i) {
    if (units[i] != other.units[i]) return units[i] < other.units[i] ? -1 : 1;
  }
  if (length == other.length) return 0;
  return length < other.length ? -1 : 1;
}

}  // namespace engine
