// address_number_blanks.cpp: a blank the reading set inside a Latin
// address's house number instead of after it.
//
//   int   JoinNumberAt()
//   void  MoveBlanksOutOfHouseNumbers()

#include "engine/fields/second_pass/address_number_blanks.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

constexpr int kFewestWordLetters = 3;  // the word the number ran into (note 3)

// Note 2: joins the house number opening at t[k] of slot s across the
// blanks inside it; returns the blanks dropped and sets *end to the unit
// after its last digit.
int JoinNumberAt(RecognitionResult* r, int s, int k, int* end) {
  int dropped = 0;
  int p = k;
  bool hyphen = false;
  while (true) {
    const uint16_t* t = r->text[s];
    const int n = SlotTextLength(r, s);
    while (p < n && IsDigit(t[p])) ++p;
    if (p + 1 < n && t[p] == '-' && IsDigit(t[p + 1])) {
      hyphen = true;
      ++p;
      continue;
    }
    // a blank after a lone digit that follows a hyphen, before a digit run
    // that goes on into a hyphen or a small letter
    const bool loneAfterHyphen = hyphen && p >= 2 && t[p - 2] == '-';
    if (!loneAfterHyphen || p + 1 >= n || t[p] != ' ' || !IsDigit(t[p + 1])) break;
    int q = p + 1;
    while (q < n && IsDigit(t[q])) ++q;
    if (q >= n || (t[q] != '-' && !IsLowerLatin(t[q]))) break;
    RemoveSlotUnits(r, s, p, 1);
    ++dropped;
  }
  *end = p;
  return dropped;
}

}  // namespace

/*
 * MoveBlanksOutOfHouseNumbers
 *   result   the result record
 * Notes:
 *   1. The reading may cut a house number's groups apart and run its last
 *      digit into the word after it: "4-13-15 Oyoyota-machi" read "4-1 3-1
 *      5oyoyota-machi". Its letters and digits are right; only the blanks
 *      stand in the wrong places.
 *   2. A group of one digit after a hyphen, a blank and more digits that
 *      go on into a hyphen or a word are one group: a house number's groups
 *      are joined by hyphens, and no address sets a lone digit after a
 *      hyphen apart from the next number but with a comma ("4-1, 3 Sample
 *      Road").
 *   3. The blank so dropped was the one between the number and its word;
 *      it is put back there when the number runs into small letters, three
 *      or more ("15oyoyota"). An ordinal or a floor ("4th", "13F") is never
 *      reached: the number must have lost a blank first.
 */
void MoveBlanksOutOfHouseNumbers(RecognitionResult* result) {
  ForEachLatinAddressSlot(result, [](RecognitionResult* r, int i) {
    for (int k = 0; k < SlotTextLength(r, i); ++k) {
      const uint16_t* t = r->text[i];
      const bool opensPart = k == 0 || (k >= 2 && t[k - 1] == ' ' && t[k - 2] == ',');
      if (!opensPart || !IsDigit(t[k])) continue;
      int end = k;
      if (JoinNumberAt(r, i, k, &end) == 0) continue;
      int letters = 0;
      while (end + letters < SlotTextLength(r, i) && IsLowerLatin(r->text[i][end + letters])) ++letters;
      if (letters >= kFewestWordLetters) InsertSlotUnit(r, i, end, ' ');
      k = end;
    }
  });
}

}  // namespace engine
