// address_number_zeros.cpp: the 0 of "145-4018" read as a letter in an
// address.
//
//   void  ReadZerosInAddressNumbers()   (with NumberSideAt)

#include "engine/fields/second_pass/address_number_zeros.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

bool IsRoundLetter(uint16_t c) { return c == 'o' || c == 'O'; }

// Whether t[k] is a digit, or a hyphen with a digit at k + step beyond it:
// the side of a number.
bool NumberSideAt(const uint16_t* t, int n, int k, int step) {
  if (k < 0 || k >= n) return false;
  if (IsDigit(t[k])) return true;
  const int beyond = k + step;
  return t[k] == '-' && beyond >= 0 && beyond < n && IsDigit(t[beyond]);
}

void ReadZeros(uint16_t* t, int n) {
  if (AnyCjkOrAbove(t, n)) return;
  for (int k = 0; k < n; ++k) {
    if (!IsRoundLetter(t[k])) continue;
    int end = k;
    while (end < n && IsRoundLetter(t[end])) ++end;
    if (NumberSideAt(t, n, k - 1, -1) && NumberSideAt(t, n, end, 1)) {
      for (int j = k; j < end; ++j) t[j] = '0';
    }
    k = end;
  }
}

}  // namespace

/*
 * ReadZerosInAddressNumbers
 *   result   the result record
 * Notes:
 *   1. Post codes, house and unit numbers of Latin addresses are digit
 *      runs joined by hyphens ("145-4018"); in small print the 0 among them
 *      is read as the round letter of the same shape, and the post code is
 *      then not found in the line. A round letter, or a run of them, with a
 *      number on both sides (a digit, or a hyphen before a digit) belongs to
 *      the number: no word of an address stands between two digits.
 *   2. A round letter with a letter on either side belongs to a word and
 *      stays ("Kyoto 5", "2oka"), as does one at a number's end only.
 *   3. Notes are included: an address line the field rules did not take for
 *      one is still printed so.
 */
void ReadZerosInAddressNumbers(RecognitionResult* result) {
  ForEachAddressOrNoteSlot(result, ReadZeros);
}

}  // namespace engine
