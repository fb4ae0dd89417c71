// latin_address_note_reading.cpp: a refused Latin address line read as a note.
//
//   int   ReadLatinAddressAsNote()
//   bool  KeepRefusedStreetNumberLine()
//   bool  KeepRefusedPlacePostCodeLine()
//   bool  KeepRefusedAddressContinuation()

#include "engine/fields/second_pass/latin_address_note_reading.h"

#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/place_label_post_code.h"
#include "engine/fields/second_pass/address_country_words.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_lines.h"
#include "engine/recognition/street_number_lines.h"

namespace engine {

namespace {

// Whether the blank at k stands beside a hyphen whose nearest units either
// side, blanks passed over, are digits.
bool BlankBesideNumberHyphen(const uint16_t* t, int n, int k) {
  const int hyphen = k > 0 && t[k - 1] == '-' ? k - 1 : k + 1 < n && t[k + 1] == '-' ? k + 1 : -1;
  if (hyphen < 0) return false;
  int before = hyphen - 1, after = hyphen + 1;
  while (before >= 0 && t[before] == ' ') --before;
  while (after < n && t[after] == ' ') ++after;
  return before >= 0 && after < n && IsDigit(t[before]) && IsDigit(t[after]);
}

// Removes from slot s the blanks beside a hyphen between digits and those
// closing it.
void DropNumberBlanks(RecognitionResult* result, int s) {
  const uint16_t* t = result->text[s];
  for (int k = SlotTextLength(result, s) - 1; k >= 0; --k) {
    const int length = SlotTextLength(result, s);
    if (t[k] == ' ' && (k == length - 1 || BlankBesideNumberHyphen(t, length, k))) RemoveSlotUnits(result, s, k, 1);
  }
}

}  // namespace

/*
 * ReadLatinAddressAsNote
 * Notes:
 *   1. The address reading keeps a line only when the word lists know some
 *      of its words; a note's reading asks none. The first step typed the
 *      line an address by its post code, country or place words, so a note
 *      reading holding a number among words is that address; a line that
 *      reads as a number alone, an e-mail or a word or two without a digit
 *      (a title the first step took for an address) stays refused.
 *   2. The note reading is made on a copy: a refused one leaves the line as
 *      it came.
 */
int ReadLatinAddressAsNote(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                           AddressLineReader reader) {
  if (line == nullptr || text == nullptr || length == nullptr || reader == nullptr) return 0;
  if (line->FieldCode != kHintAddress) return 0;
  int firstPass = 0;
  while (firstPass < kLineTextUnits && line->text[firstPass] != 0) ++firstPass;
  if (AnyCjkOrAbove(line->text, firstPass)) return 0;
  auto note = std::make_unique<FieldLine>(*line);
  note->FieldCode = kNoteFieldCode;
  int n = 0;
  if (reader(note.get(), text, &n, models) != 1 || !ReadsAsAddressLine(text, n)) return 0;
  *line = *note;
  line->FieldCode = kHintAddress;
  *length = n;
  return 1;
}

/*
 * KeepRefusedStreetNumberLine
 * Notes:
 *   1. Both readings of a house number with its place word ("3-27-16
 *      Sample,") may be refused: the digits and hyphens read as a number's,
 *      the word as none the lists know. Emptied, the line was lost from the
 *      address. The first pass reads such a line well but for the blanks it
 *      puts beside the hyphens, which no printed house number has.
 */
bool KeepRefusedStreetNumberLine(RecognitionResult* result, int s) {
  if (result == nullptr || s < 0 || s >= kResultSlots) return false;
  const uint16_t* t = result->text[s];
  const int n = SlotTextLength(result, s);
  if (!TextOpensWithStreetNumber(t, n) || !ReadsAsAddressLine(t, n)) return false;
  DropNumberBlanks(result, s);
  return true;
}

/*
 * KeepRefusedPlacePostCodeLine
 * Notes:
 *   1. The first step made an address of a place's name and post code that
 *      the first pass read as a labelled number (its last letter a colon).
 *      Emptied, the line and its post code were lost; the first pass's
 *      reading, its colon gone, still gives the post code and the place.
 */
bool KeepRefusedPlacePostCodeLine(RecognitionResult* result, int s) {
  if (result == nullptr || s < 0 || s >= kResultSlots || result->FieldCode[s] != kHintAddress) return false;
  const int n = SlotTextLength(result, s);
  if (!ReadsAsPlaceBeforePostCode(result->text[s], n)) return false;
  for (int k = 0; k < n; ++k) {
    if (result->text[s][k] != ':') continue;
    RemoveSlotUnits(result, s, k, 1);
    break;
  }
  DropNumberBlanks(result, s);
  return true;
}

/*
 * KeepRefusedAddressContinuation
 * Notes:
 *   1. A line the first step typed as the address from its own words (a
 *      building's floor and name, a place and post code, a city and its
 *      country) is read again with the word lists, which seldom know its
 *      place names: refused, it was emptied and lost from the joined
 *      address. Its first-pass text, letters misread or not, still stands
 *      in the address's place; later repairs may mend its letters.
 *   2. Only the address's own shapes are kept: a line reading as an address
 *      line (a digit among words, ReadsAsAddressLine) or closing with a
 *      country's name (ClosesWithCountryWord). A note, title or company line
 *      is never typed an address by this, as only a slot the first step
 *      already made an address is kept, or a note set directly above or
 *      below an address slot.
 *   3. Such a note reads as an address line (a digit among words): a place
 *      and post code line the first step left a note ("Sample-ku, Sampleton
 *      526-3729"), which JoinLatinAddressLines then joins to the address.
 */
bool KeepRefusedAddressContinuation(RecognitionResult* result, int s) {
  if (result == nullptr || s < 0 || s >= kResultSlots || s >= result->count) return false;
  const int code = result->FieldCode[s];
  if (code != kHintAddress && code != kNoteFieldCode) return false;
  uint16_t* t = result->text[s];
  const int n = SlotTextLength(result, s);
  if (n == 0 || AnyCjkOrAbove(t, n)) return false;
  if (code == kNoteFieldCode) {
    // a note only when set directly above or below an address, and holding a digit among words (note 3)
    bool besideAddress = false;
    for (int j = 0; j < result->count && !besideAddress; ++j) {
      if (j == s || result->FieldCode[j] != kHintAddress || SlotTextLength(result, j) == 0) continue;
      besideAddress = SetJustAbove(result->rect[s], result->rect[j]) || SetJustAbove(result->rect[j], result->rect[s]);
    }
    if (!besideAddress || !ReadsAsAddressLine(t, n)) return false;
  }
  int letters = 0;
  for (int k = 0; k < n; ++k) letters += (t[k] >= 'A' && t[k] <= 'Z') || (t[k] >= 'a' && t[k] <= 'z') ? 1 : 0;
  if (letters < 4) return false;
  if (!ReadsAsAddressLine(t, n) && !ClosesWithCountryWord(t, n)) return false;
  DropNumberBlanks(result, s);
  return true;
}

}  // namespace engine
