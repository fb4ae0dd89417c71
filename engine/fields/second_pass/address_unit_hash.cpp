// address_unit_hash.cpp: the '#' of a Latin address's unit number read as an
// f.
//
//   int   DigitRun()
//   void  ReadUnitHashInLatinAddresses()

#include "engine/fields/second_pass/address_unit_hash.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// How many digits run from t[k] on.
int DigitRun(const uint16_t* t, int n, int k) {
  int e = k;
  while (e < n && IsDigit(t[e])) ++e;
  return e - k;
}

// Note 2: whether a unit number (a floor's one or two digits, a hyphen, a
// unit's two or three) starts at t[k] and closes a word.
bool UnitNumberAt(const uint16_t* t, int n, int k) {
  const int floor = DigitRun(t, n, k);
  if (floor < 1 || floor > 2 || k + floor >= n || t[k + floor] != '-') return false;
  const int unitStart = k + floor + 1;
  const int unit = DigitRun(t, n, unitStart);
  if (unit < 2 || unit > 3) return false;
  const int e = unitStart + unit;
  return e == n || t[e] == ' ' || t[e] == ',';
}

void ReadSlotUnitHash(RecognitionResult* r, int slot) {
  uint16_t* t = r->text[slot];
  const int n = SlotTextLength(r, slot);
  for (int k = 0; k + 1 < n; ++k) {
    if (t[k] != 'f' || (k > 0 && t[k - 1] != ' ' && t[k - 1] != ',')) continue;
    if (UnitNumberAt(t, n, k + 1)) t[k] = '#';
  }
}

}  // namespace

/*
 * ReadUnitHashInLatinAddresses
 *   result   the result record
 * Notes:
 *   1. An address in a tower block names its unit by floor and unit after
 *      a '#' ("#24-83"); set small, the bars of the '#' close into a stem with a
 *      crossbar and it reads as an f. No word opens with a small f and
 *      goes on in digits, so that f is the '#'.
 *   2. Only before the unit number's own form, a short floor, a hyphen and
 *      a unit of two or three digits, closing a word: an f before other
 *      digits is left to the rules of house numbers.
 */
void ReadUnitHashInLatinAddresses(RecognitionResult* result) { ForEachLatinAddressSlot(result, ReadSlotUnitHash); }

}  // namespace engine
