// address_plus_hyphens.cpp: the hyphen inside a Latin address word or
// number read as a plus sign.
//
//   void  ReadPlusInAddressAsHyphens()

#include "engine/fields/second_pass/address_plus_hyphens.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

/*
 * ReadPlusInAddressAsHyphens
 *   result   the result record
 * Notes:
 *   1. An address prints no plus sign inside a word or a number; it joins
 *      their parts with hyphens ("Sample-ku", "123-4567"). Small print merges
 *      a hyphen with the stem of the letter or digit beside it, and the pair
 *      reads as a '+'.
 *   2. Only a '+' between two lower-case letters or two digits is read so: a
 *      '+' after a capital may open a number run into its label ("TEL+81").
 */
void ReadPlusInAddressAsHyphens(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    const uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(t, n)) continue;
    for (int k = 1; k + 1 < n; ++k) {
      if (t[k] != '+') continue;
      const uint16_t a = t[k - 1], b = t[k + 1];
      if ((IsLowerLatin(a) && IsLowerLatin(b)) || (IsDigit(a) && IsDigit(b))) result->text[i][k] = '-';
    }
  }
}

}  // namespace engine
