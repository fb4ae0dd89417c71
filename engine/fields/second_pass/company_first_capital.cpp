// company_first_capital.cpp: the capital opening a Latin company name read
// as its small letter.
//
//   void  ReadCompanyFirstCapital()

#include "engine/fields/second_pass/company_first_capital.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr int kShortestFirstWord = 3;

// A small letter whose capital has the same shape, told apart only by its
// size or a detail blur hides (j's dot, k's arm).
bool HasSameShapeCapital(uint16_t c) {
  return c == 'c' || c == 'j' || c == 'k' || c == 'o' || c == 's' || c == 'u' || c == 'v' || c == 'w' ||
         c == 'x' || c == 'z';
}

}  // namespace

/*
 * ReadCompanyFirstCapital
 * See the header.
 * Notes:
 *   1. A company's name is set with its words capitalised, or all in
 *      capitals, or all in small letters; a first word alone in small
 *      letters among capitalised words is its capital read by its size, the
 *      one thing that tells the two apart for these letters.
 */
void ReadCompanyFirstCapital(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(t, n) || HoldsWebMark(t, n)) continue;
    int first = 0;
    while (first < n && t[first] == ' ') ++first;
    int end = first;
    while (end < n && IsLowerLatin(t[end])) ++end;
    if (end - first < kShortestFirstWord || (end < n && t[end] != ' ') || !HasSameShapeCapital(t[first])) continue;
    bool capitalised = true, smallAfter = false;
    for (int k = end; k < n; ++k) {
      if (!IsLatinLetter(t[k]) || (k > 0 && IsLatinLetter(t[k - 1]))) continue;
      // a word's first letter: after a blank or a mark
      capitalised = capitalised && IsUpperLatin(t[k]);
      smallAfter = smallAfter || (k + 1 < n && IsLowerLatin(t[k + 1]));
    }
    if (capitalised && smallAfter) t[first] = static_cast<uint16_t>(t[first] - 'a' + 'A');
  }
}

}  // namespace engine
