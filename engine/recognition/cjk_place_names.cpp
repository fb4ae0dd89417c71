// cjk_place_names.cpp: the table of Chinese place names and its lookups.
//
//   bool           IsCjkPlaceLevel()
//   bool           IsCjkRoadEnd()
//   bool           IsCjkPlaceName()
//   CjkPlaceRange  FindCjkPlaceNames()
//   const char16_t*  CjkPlaceNameAt()
//   int            CjkPlaceNameCount()

#include "engine/recognition/cjk_place_names.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

constexpr const char16_t* kNames[] = {
#include "engine/recognition/cjk_place_names_table.inc"
};
constexpr int kNameCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

int NameLength(const char16_t* name) { return static_cast<int>(std::char_traits<char16_t>::length(name)); }

// The table's order on (level character, length, units) of name against the
// key; negative, 0 or positive.
int CompareToKey(const char16_t* name, const uint16_t* key, int keyLength) {
  const int n = NameLength(name);
  const uint16_t level = static_cast<uint16_t>(name[n - 1]);
  const uint16_t keyLevel = key[keyLength - 1];
  if (level != keyLevel) return level < keyLevel ? -1 : 1;
  if (n != keyLength) return n < keyLength ? -1 : 1;
  for (int i = 0; i < n; ++i) {
    const uint16_t u = static_cast<uint16_t>(name[i]);
    if (u != key[i]) return u < key[i] ? -1 : 1;
  }
  return 0;
}

// The table's order on (level character, length) alone.
int CompareToLevel(const char16_t* name, uint16_t level, int length) {
  const int n = NameLength(name);
  const uint16_t own = static_cast<uint16_t>(name[n - 1]);
  if (own != level) return own < level ? -1 : 1;
  if (n != length) return n < length ? -1 : 1;
  return 0;
}

}  // namespace

bool IsCjkPlaceLevel(uint16_t code) { return code == u'省' || code == u'市' || code == u'区' || code == u'县'; }

bool IsCjkRoadEnd(uint16_t code) { return code == u'路' || code == u'街' || code == u'道'; }

/*
 * IsCjkPlaceName
 *   units, length   the text to look up
 * Notes:
 *   1. A binary search in the table's own order.
 */
bool IsCjkPlaceName(const uint16_t* units, int length) {
  if (units == nullptr || length < 2) return false;
  if (!IsCjkPlaceLevel(units[length - 1]) && !IsCjkRoadEnd(units[length - 1])) return false;
  int lo = 0, hi = kNameCount - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int order = CompareToKey(kNames[mid], units, length);
    if (order == 0) return true;
    if (order < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return false;
}

/*
 * FindCjkPlaceNames
 *   level    the last character (省 市 区 县, or 路 街 道)
 *   length   the names' length in units, the level character included
 * Returns the range of those names.
 */
CjkPlaceRange FindCjkPlaceNames(uint16_t level, int length) {
  CjkPlaceRange range;
  if ((!IsCjkPlaceLevel(level) && !IsCjkRoadEnd(level)) || length < 2) return range;
  const auto begin = std::begin(kNames), end = std::end(kNames);
  const auto first = std::lower_bound(
      begin, end, 0, [&](const char16_t* name, int) { return CompareToLevel(name, level, length) < 0; });
  const auto last = std::upper_bound(
      first, end, 0, [&](int, const char16_t* name) { return CompareToLevel(name, level, length) > 0; });
  range.first = static_cast<int>(first - begin);
  range.count = static_cast<int>(last - first);
  return range;
}

const char16_t* CjkPlaceNameAt(int index, int* length) {
  if (index < 0 || index >= kNameCount) {
    if (length != nullptr) *length = 0;
    return nullptr;
  }
  if (length != nullptr) *length = NameLength(kNames[index]);
  return kNames[index];
}

int CjkPlaceNameCount() { return kNameCount; }

}  // namespace engine
