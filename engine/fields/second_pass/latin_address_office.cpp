// latin_address_office.cpp: the first office's address on a Latin card that
// prints several offices.
//
//   Test
//     bool  SharesColumns()
//   Choice
//     void  PreferFirstOfficeAddress()

#include "engine/fields/second_pass/latin_address_office.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_post_code.h"

namespace engine {

namespace {

// Whether boxes a and b share over half the narrower one's columns.
bool SharesColumns(const SlotRect& a, const SlotRect& b) {
  const int left = a.x > b.x ? a.x : b.x;
  const int right = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
  const int narrow = a.w < b.w ? a.w : b.w;
  return narrow > 0 && 2 * (right - left) > narrow;
}

// Note 4 of PreferFirstOfficeAddress: of the notes wholly left of the
// address that read as an office's last line, the topmost of the leftmost
// column, or -1.
int OfficeLineLeftOf(const RecognitionResult* result, int count, int address) {
  const SlotRect& a = result->rect[address];
  int found = -1;
  for (int i = 0; i < count; ++i) {
    const SlotRect& r = result->rect[i];
    if (result->FieldCode[i] != kNoteFieldCode || r.x + r.w > a.x) continue;
    if (!ReadsAsPostCodeLine(result->text[i], SlotTextLength(result, i))) continue;
    if (found >= 0) {
      const SlotRect& f = result->rect[found];
      const bool sameColumn = SharesColumns(r, f);
      if ((sameColumn && r.y < f.y) || (!sameColumn && r.x > f.x)) continue;
    }
    found = i;
  }
  return found;
}

}  // namespace

/*
 * PreferFirstOfficeAddress
 *   result   the result record
 * Notes:
 *   1. A card with a head office and branches prints an address block for
 *      each, one under the other, the first office first; the card's
 *      address is the first office's. The first step types a line by its
 *      post code or country, and of several such lines in one column kept
 *      the lowest, so the address was the last office's and the first
 *      office's lines stayed notes.
 *   2. An office's block ends in the line with its post code and places
 *      (ReadsAsPostCodeLine: "Sample-ku, Kobe 651-0011 Japan"); the topmost
 *      such note above the address in its column is the first office's.
 *   3. Only the address slots of that column become notes: an address
 *      typed in another column is another block's choice and is left.
 *   4. Offices printed side by side are read column by column, left to
 *      right, as a card's columns are: with no office's last line above the
 *      address, a note that reads as one wholly left of it, the topmost of
 *      the leftmost column, is the first office's (on the address's rows or
 *      not: the left column's blocks may stand lower than the right's), and
 *      the address slots of the address's column become notes.
 */
void PreferFirstOfficeAddress(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int address = -1;
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] != kHintAddress || n <= 0) continue;
    if (AnyCjkOrAbove(result->text[i], n)) return;
    const SlotRect& r = result->rect[i];
    if (address < 0 || r.y + r.h > result->rect[address].y + result->rect[address].h) address = i;
  }
  if (address < 0) return;
  const SlotRect a = result->rect[address];
  int first = -1;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode) continue;
    const SlotRect& r = result->rect[i];
    if (r.y < a.y + a.h || !SharesColumns(r, a)) continue;
    if (!ReadsAsPostCodeLine(result->text[i], SlotTextLength(result, i))) continue;
    if (first < 0 || r.y > result->rect[first].y) first = i;
  }
  if (first < 0) {
    const int left = OfficeLineLeftOf(result, count, address);  // note 4
    if (left < 0) return;
    for (int i = 0; i < count; ++i) {
      if (result->FieldCode[i] == kHintAddress && SharesColumns(result->rect[i], a)) {
        result->FieldCode[i] = kNoteFieldCode;
      }
    }
    result->FieldCode[left] = kHintAddress;
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress || result->text[i][0] == 0) continue;
    if (result->rect[i].y < result->rect[first].y && SharesColumns(result->rect[i], result->rect[first])) {
      result->FieldCode[i] = kNoteFieldCode;
    }
  }
  result->FieldCode[first] = kHintAddress;
}

}  // namespace engine
