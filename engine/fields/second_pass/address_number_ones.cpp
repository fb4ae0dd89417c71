// address_number_ones.cpp: the 1 of "4-8-1" read as a letter in an address.

#include "engine/fields/second_pass/address_number_ones.h"

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

// Note 3: whether the word from t[k] on is digits closed by at most two
// letters ("6F", "57", "4th"), not a word with a 0 for its o ("l0gistics").
bool NumberWordFrom(const uint16_t* t, int n, int k) {
  int end = k;
  while (end < n && IsDigit(t[end])) ++end;
  int letters = 0;
  while (end + letters < n && IsLatinLetter(t[end + letters])) ++letters;
  return end > k && letters <= 2;
}

void ReadOnes(uint16_t* t, int n) {
  if (AnyCjkOrAbove(t, n)) return;
  auto at = [&](int k) -> uint16_t { return k >= 0 && k < n ? t[k] : 0; };
  for (int k = 0; k < n; ++k) {
    const uint16_t before = at(k - 1), after = at(k + 1);
    // Note 4: a t or f between a number's hyphen and a digit ("7-t0", "8-f9").
    if ((t[k] == 't' || t[k] == 'f') && before == '-' && IsDigit(at(k - 2)) && IsDigit(after)) t[k] = '1';
    if (!IsOneStroke(t[k])) continue;
    if (IsLatinLetter(before) || IsLatinLetter(after)) continue;
    const bool hyphenedBefore = before == '-' && IsDigit(at(k - 2));
    const bool hyphenedAfter = after == '-' && IsDigit(at(k + 2));
    const bool amongDigits = IsDigit(before) && IsDigit(after);
    // Note 3: a small l or bar opening a word that goes on in digits.
    const bool leadingStroke = t[k] != 'I' && !IsDigit(before) && NumberWordFrom(t, n, k + 1);
    // A capital I only leading a number ("I-95") names a road.
    const bool leadingCapital = t[k] == 'I' && !hyphenedBefore && !amongDigits;
    if ((hyphenedBefore || hyphenedAfter || amongDigits || leadingStroke) && !leadingCapital) t[k] = '1';
  }
}

}  // namespace

/*
 * ReadOnesInAddressNumbers
 *   result   the result record
 * Notes:
 *   1. House and block numbers of Latin addresses are digits joined by
 *      hyphens ("2-5-16", "4-8-1"); in small print the 1 among them is read
 *      as the stroke letters it looks like. A stroke with a letter beside it
 *      belongs to a word ("Mill-ku") and stays, as does one joined by a
 *      hyphen to letters only ("A-l"), and a capital I leading a number
 *      ("I-95", a road's name).
 *   2. Notes are included: an address line the field rules did not take for
 *      one is still printed so.
 *   3. The 1 opening a house number, floor or unit is read as the small l
 *      ("l57 Mill Road", "l6F"): no word of an address starts with a small l
 *      and goes on in digits closed by at most two letters (a floor's F, an
 *      ordinal's "th"); a word going on in letters after a digit is a word
 *      with a 0 read for its o ("l0gistics", a host in a note) and stays.
 *      The capital I stays there too ("I95").
 *   4. In a serif face the 1's flag and foot make it a small t, and a flag
 *      set long a small f; one between a number's hyphen and a digit ("7-t0
 *      Naya", "8-f9-13") is the 1, as no word opens with t or f and a digit.
 */
void ReadOnesInAddressNumbers(RecognitionResult* result) {
  ForEachAddressOrNoteSlot(result, ReadOnes);
}

}  // namespace engine
