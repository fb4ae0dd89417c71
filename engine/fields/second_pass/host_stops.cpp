// host_stops.cpp: a host's stops put back and its second-level name mended.
//
//   bool  SplitStoplessHost(), MendHyphenBeforeSecond(), MendCoOfCountry(),
//         IsCoOnlyCountry()
//   size_t DropDoubledHyphens()
//   bool  MendHostStops()

#include "engine/fields/second_pass/host_stops.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/host_country_codes.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

// The fewest units of a name before a top-level name split off a host.
constexpr size_t kNameBeforeTopLevel = 3;

// Whether t[at, at + strlen(word)) spells word, all inside [from, to).
bool SpellsIn(const AddressUnits& t, size_t from, size_t to, size_t at, const char* word) {
  const size_t m = std::strlen(word);
  if (at < from || at + m > to) return false;
  for (size_t k = 0; k < m; ++k) {
    if (t[at + k] != static_cast<uint16_t>(word[k])) return false;
  }
  return true;
}

// A unit the round letters of "co" are read as.
bool IsRoundUnit(uint16_t c) { return c == 'c' || c == 'o' || c == 'e' || c == '0'; }

}  // namespace

/*
 * SplitStoplessHost
 * Notes:
 *   1. Every host holds a stop; one read without any lost the small dot
 *      before its top-level name, the stop most often printed tight against
 *      its letters. A host so read is wrong as it stands, so the split can
 *      only mend it.
 *   2. A generic name is tried before a country's code: "com" and "net" end
 *      in codes themselves ("om", "et").
 */
bool SplitStoplessHost(AddressUnits* t, size_t from, size_t to) {
  if (t == nullptr || to > t->size() || from > to || to - from < kNameBeforeTopLevel + 2) return false;
  for (size_t k = from; k < to; ++k) {
    if (!IsHostUnit((*t)[k]) || (*t)[k] == '.') return false;
  }
  if (!IsLowerLatin((*t)[to - 1])) return false;
  size_t cut = to;
  for (const char* g : kGenericTopLevels) {
    const size_t m = std::strlen(g);
    if (to - from >= m + kNameBeforeTopLevel && SpellsIn(*t, from, to, to - m, g)) cut = to - m;
  }
  if (cut == to && to - from >= 2 + kNameBeforeTopLevel && IsCountryCode(t->data() + to - 2, 2)) cut = to - 2;
  if (cut == to || (*t)[cut - 1] == '-') return false;
  t->insert(t->begin() + static_cast<long>(cut), uint16_t{'.'});
  return true;
}

/*
 * MendHyphenBeforeSecond
 * Notes:
 *   1. A stop printed low and wide reads as a hyphen. Before a country's
 *      code, a label ending in "-com" (or another generic name) is the
 *      second-level name run into the name before it.
 */
bool MendHyphenBeforeSecond(AddressUnits* t, size_t from, size_t to) {
  if (t == nullptr || to > t->size() || from > to || to - from < 8) return false;
  if ((*t)[to - 3] != '.' || !IsCountryCode(t->data() + to - 2, 2)) return false;
  const size_t end = to - 3;    // the label before the code ends here
  const size_t hyphen = end - 4;  // a unit or more before it: to - from >= 8
  if ((*t)[hyphen] != '-' || (*t)[hyphen - 1] == '.' || (*t)[hyphen - 1] == '-') return false;
  for (const char* g : kThreeLetterTopLevels) {
    if (!SpellsIn(*t, from, end, end - 3, g)) continue;
    (*t)[hyphen] = '.';
    return true;
  }
  return false;
}

/*
 * MendCoOfCountry
 * Notes:
 *   1. Below these countries' codes companies register under "co"; a
 *      "com" there is the o of "co" read with a letter after it or the
 *      habit of other hosts read in.
 *   2. Nor do they hand out a second-level name of two round letters or
 *      digits other than "co": "00", "oo", "c0" there are its c and o read
 *      as their look-alikes.
 */
bool MendCoOfCountry(AddressUnits* t, size_t from, size_t to) {
  if (t == nullptr || to > t->size() || from > to || to - from < 8 || (*t)[to - 3] != '.') return false;
  if (to - 2 < from || !IsCoOnlyCountry(t->data() + to - 2, 2)) return false;
  // note 2: two round units between stops, a label before them
  const size_t second = to - 5;
  if ((*t)[second - 1] == '.' && IsRoundUnit((*t)[second]) && IsRoundUnit((*t)[second + 1]) &&
      second - 1 > from && (*t)[second - 2] != '.' && !SpellsIn(*t, from, to, second, "co")) {
    (*t)[second] = 'c';
    (*t)[second + 1] = 'o';
    return true;
  }
  if (to - from < 9 || !SpellsIn(*t, from, to, to - 7, ".com")) return false;
  if ((*t)[to - 8] == '.') return false;  // no label before "com"
  t->erase(t->begin() + static_cast<long>(to - 4));
  return true;
}

bool IsCoOnlyCountry(const uint16_t* code, int n) {
  if (code == nullptr || n != 2) return false;
  for (const char* c : kCoOnlyCountries) {
    if (code[0] == static_cast<uint16_t>(c[0]) && code[1] == static_cast<uint16_t>(c[1])) return true;
  }
  return false;
}

/*
 * DropDoubledHyphens
 * Notes:
 *   1. A host name's labels hold single hyphens; two in a row are found only
 *      after "xn" in a label's first units (an encoded name). Elsewhere the
 *      second is a hyphen's ink read twice, or a blot beside it.
 */
size_t DropDoubledHyphens(AddressUnits* t, size_t from, size_t to) {
  if (t == nullptr || to > t->size() || from > to) return 0;
  size_t dropped = 0;
  size_t labelStart = from;
  for (size_t k = from; k + 1 < to; ++k) {
    if ((*t)[k] == '.') labelStart = k + 1;
    if ((*t)[k] != '-' || (*t)[k + 1] != '-') continue;
    if (k == labelStart + 2 && SpellsIn(*t, from, to, labelStart, "xn")) continue;
    t->erase(t->begin() + static_cast<long>(k + 1));
    --to;
    --k;
    ++dropped;
  }
  return dropped;
}

bool MendHostStops(AddressUnits* t, size_t from, size_t to) {
  if (t == nullptr || to > t->size() || from > to) return false;
  const size_t dropped = DropDoubledHyphens(t, from, to);
  to -= dropped;
  if (SplitStoplessHost(t, from, to)) return true;
  const bool hyphen = MendHyphenBeforeSecond(t, from, to);
  const bool co = MendCoOfCountry(t, from, to);
  return dropped > 0 || hyphen || co;
}

}  // namespace engine
