// address_unit_numbers.cpp: the digits of a Chinese address number read as
// letters, and the building letter before 座 read as a digit.
//
//   void  ReadDigitsBeforeNumberUnits()
//   void  ReadBuildingLettersBeforeSeat()

#include "engine/fields/second_pass/address_unit_numbers.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The digit a letter of the same shape stands for, or 0. The 1 of some
// faces has a flag and a foot serif and is read as f or t; 0 and 5 read as
// the letters they resemble.
uint16_t DigitOfLookAlike(uint16_t c) {
  if (IsIn(c, "flIi|tj!")) return '1';
  if (IsIn(c, "Oo")) return '0';
  if (IsIn(c, "Ss")) return '5';
  return 0;
}

// Units that follow a number in a Chinese address. 座 is left out: a
// building letter stands before it ("B座").
constexpr char16_t kNumberUnits[] = u"号楼室层栋幢弄";

void ReadRuns(uint16_t* t, int n) {
  if (!AnyCjkOrAbove(t, n)) return;
  int k = 0;
  while (k < n) {
    if (!IsDigit(t[k]) && DigitOfLookAlike(t[k]) == 0) {
      ++k;
      continue;
    }
    int end = k, digits = 0;
    while (end < n && (IsDigit(t[end]) || DigitOfLookAlike(t[end]) != 0)) digits += IsDigit(t[end++]) ? 1 : 0;
    const bool letterBefore = k > 0 && IsLatinLetter(t[k - 1]);
    if (digits > 0 && digits < end - k && !letterBefore && end < n && IsIn(t[end], kNumberUnits)) {
      for (int j = k; j < end; ++j) {
        if (!IsDigit(t[j])) t[j] = DigitOfLookAlike(t[j]);
      }
    }
    k = end;
  }
}

// The building letter a lone digit before 座 stands for, or 0.
uint16_t LetterOfLookAlike(uint16_t c) {
  if (c == '8') return 'B';
  if (c == '0') return 'D';
  return 0;
}

void ReadBuildingLetters(uint16_t* t, int n) {
  for (int k = 1; k + 1 < n; ++k) {
    if (t[k + 1] != u'座' || LetterOfLookAlike(t[k]) == 0 || !IsCjk(t[k - 1])) continue;
    t[k] = LetterOfLookAlike(t[k]);
  }
}

}  // namespace

/*
 * ReadDigitsBeforeNumberUnits
 *   result   the result record
 * Notes:
 *   1. A Chinese address numbers its house, floor and room with digits and
 *      a unit after them (461号, 21层, 1917室); no letter stands inside such
 *      a number. The letter classifier still reads the 1 of faces with a
 *      flagged, footed 1 as f ("46f号", "f9f7室"), so a run of digits and
 *      look-alike letters before a unit is read as digits.
 *   2. A run with a letter before it belongs to a Latin word and stays; so
 *      does a run without a digit, and anything before 座 (the building's
 *      letter).
 *   3. Notes are included: an address line the field rules did not take for
 *      one is still printed so.
 */
void ReadDigitsBeforeNumberUnits(RecognitionResult* result) {
  ForEachAddressOrNoteSlot(result, ReadRuns);
}

/*
 * ReadBuildingLettersBeforeSeat
 *   result   the result record
 * Notes:
 *   1. A Chinese address names a building of a compound by a capital letter
 *      before 座 (B座, D座), never by a lone digit; a digit standing alone
 *      between a Chinese character and 座 is the letter it looks like: 8 for
 *      B, 0 for D.
 *   2. Notes are included, as for the digits before number units.
 */
void ReadBuildingLettersBeforeSeat(RecognitionResult* result) {
  ForEachAddressOrNoteSlot(result, ReadBuildingLetters);
}

}  // namespace engine
