// address_eight_letters.cpp: a small 'a' of a Latin address word read as the
// digit 8.
//
//   bool  IsLoneDigitOfRun()
//   void  ReadEightsInAddressWordsAsA()

#include "engine/fields/second_pass/address_eight_letters.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// Whether t[k] is the only digit of its run of Latin letters and digits.
bool IsLoneDigitOfRun(const uint16_t* t, int n, int k) {
  for (int j = k - 1; j >= 0 && (IsLatinLetter(t[j]) || IsDigit(t[j])); --j) {
    if (IsDigit(t[j])) return false;
  }
  for (int j = k + 1; j < n && (IsLatinLetter(t[j]) || IsDigit(t[j])); ++j) {
    if (IsDigit(t[j])) return false;
  }
  return true;
}

}  // namespace

/*
 * ReadEightsInAddressWordsAsA
 *   result   the result record
 * Notes:
 *   1. Small print closes the bowl and the hook of a two-storey 'a' into
 *      the two loops of an 8. No address word holds a lone digit between
 *      its small letters, nor before the hyphen of a place suffix ("-ku",
 *      "-shi"); a house number, a floor or a unit keeps its digits
 *      together ("8F", "B8", "8-20-2").
 *   2. Between two capitals the 8 stays: a code that mixes capitals and
 *      digits ("H8N") is printed so.
 */
void ReadEightsInAddressWordsAsA(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, [](RecognitionResult* r, int i) {
    uint16_t* t = r->text[i];
    const int n = SlotTextLength(r, i);
    for (int k = 1; k + 1 < n; ++k) {
      if (t[k] != '8' || !IsLatinLetter(t[k - 1]) || !IsLoneDigitOfRun(t, n, k)) continue;
      const bool beforeSmall = IsLowerLatin(t[k + 1]);
      const bool beforeSuffix = IsLowerLatin(t[k - 1]) && t[k + 1] == '-' && k + 2 < n && IsLatinLetter(t[k + 2]);
      if (beforeSmall || beforeSuffix) t[k] = 'a';
    }
  });
}

}  // namespace engine
