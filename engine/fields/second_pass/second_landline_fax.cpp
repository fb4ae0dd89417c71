// second_landline_fax.cpp: a card's fax typed as a second telephone.

#include "engine/fields/second_pass/second_landline_fax.h"

#include <string>
#include <utility>

#include "engine/core/text_vocabulary.h"
#include "engine/image/row_entries.h"

namespace engine {

namespace {

std::u16string DigitsOf(const RecognitionResult* r, int slot) {
  std::u16string digits;
  const int n = SlotTextLength(r, slot);
  for (int k = 0; k < n; ++k) {
    if (IsDigit(r->text[slot][k])) digits += static_cast<char16_t>(r->text[slot][k]);
  }
  return digits;
}

// Whether two slots' boxes stand on different rows, or on one row as two
// entries, the gap the line finder parts them at between them (note 2).
bool ApartAsTwoLines(const SlotRect& a, const SlotRect& b) {
  const int h = a.h > b.h ? a.h : b.h;
  if (h <= 0) return false;
  const int rise = (a.y + a.h / 2) - (b.y + b.h / 2);
  if (2 * rise > h || 2 * rise < -h) return true;
  const int gap = a.x < b.x ? b.x - (a.x + a.w) : a.x - (b.x + b.w);
  return PartsRowEntries(gap, h);
}

// Whether box a stands a row or more above box b on the card (page rows
// count upward from the card's foot).
bool StandsAbove(const SlotRect& a, const SlotRect& b) {
  const int h = a.h > b.h ? a.h : b.h;
  return h > 0 && 2 * ((a.y + a.h / 2) - (b.y + b.h / 2)) > h;
}

// The fewest digits of a text without a '+' or an opening 0 that no
// numbering plan gives a number (note 5).
constexpr size_t kDigitsBeyondAnyNumber = 15;

// Seven digits or more, and ten or more when the number opens with the 0 of
// an area code (note 2); and fewer than kDigitsBeyondAnyNumber when the text
// holds no '+' and opens with 1 to 9 (note 5).
bool WholeNumber(const RecognitionResult* r, int slot, const std::u16string& digits) {
  if (digits.size() < (!digits.empty() && digits[0] == u'0' ? 10u : 7u)) return false;
  if (digits.size() < kDigitsBeyondAnyNumber || digits[0] == u'0') return true;
  const int n = SlotTextLength(r, slot);
  for (int k = 0; k < n; ++k) {
    if (r->text[slot][k] == '+') return true;
  }
  return false;
}

// Whether two numbers of as many digits, eight or more, differ and only in
// their last four digits (note 2 of TypeSameExchangeLandlineAsFax).
bool OnOneExchange(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size() || a.size() < 8 || a == b) return false;
  return a.compare(0, a.size() - 4, b, 0, b.size() - 4) == 0;
}

// Whether box b stands on the next row under box a: its middle half a row
// height to two and a half heights lower (page rows count upward).
bool OnNextRowUnder(const SlotRect& a, const SlotRect& b) {
  const int h = a.h > b.h ? a.h : b.h;
  const int drop = (a.y + a.h / 2) - (b.y + b.h / 2);
  return h > 0 && 2 * drop > h && 2 * drop <= 5 * h;
}

// Whether box b stands on box a's row as the entry after it: their middles
// within half a row height, b right of a by a gap that parts two entries
// (PartsRowEntries).
bool BesideAsNextEntry(const SlotRect& a, const SlotRect& b) {
  const int h = a.h > b.h ? a.h : b.h;
  const int rise = (a.y + a.h / 2) - (b.y + b.h / 2);
  if (h <= 0 || 2 * rise > h || 2 * rise < -h) return false;
  return PartsRowEntries(b.x - (a.x + a.w), h);
}

}  // namespace

/*
 * TypeSecondLandlineAsFax
 *   result   the result record
 * Notes:
 *   1. A card gives one telephone and one fax, each after its label. The
 *      fax label is short and often lost (a Kai or Song face misread,
 *      "Fax:" or "F:" cut off with the small print's first column) while
 *      its number is read well, and a number without a label is typed as a
 *      telephone. With a second telephone and no fax on the card, the second
 *      in reading order (the slots' order) is the fax.
 *   2. Two numbers that are one number read twice, or short pieces of one,
 *      are not two lines: both need seven digits (ten after the 0 of an
 *      area code) and must differ. Two
 *      numbers after one label ("010-1234567 / 7654321") stand close on one
 *      row and keep their type; a fax set on the telephone's row stands
 *      apart as a second entry of the row (PartsRowEntries).
 *   3. A second telephone read after its own label ("T:", "Tel", "Phone",
 *      "Direct": numberLabel) is a telephone: the first number, unlabelled,
 *      may be a piece of the address read as one ("7-29-15 ..."), and the
 *      card's real telephone became its fax.
 *   4. The second is the lower of the two on the card, whatever their
 *      slots' order: a number read out of a note (its label and digits read
 *      as letters in the first step) takes its slot after every typed one.
 *   5. A run of fifteen digits or more without a '+' or an area code's 0
 *      is longer than any number of a numbering plan, written in any form
 *      ("114 0028 71190 646", an address line read as digits): no second
 *      telephone, and the card's one telephone stays one.
 */
void TypeSecondLandlineAsFax(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int landlines[2] = {-1, -1};
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintFax) return;
    if (result->FieldCode[i] != kHintLandline || result->text[i][0] == 0) continue;
    if (found == 2) return;
    landlines[found++] = i;
  }
  if (found != 2) return;
  int a = landlines[0], b = landlines[1];
  if (StandsAbove(result->rect[b], result->rect[a])) std::swap(a, b);  // note 4
  const std::u16string da = DigitsOf(result, a), db = DigitsOf(result, b);
  if (!WholeNumber(result, a, da) || !WholeNumber(result, b, db) || da == db) return;
  if (result->numberLabel[b] == kHintLandline) return;  // note 3
  if (ApartAsTwoLines(result->rect[a], result->rect[b])) result->FieldCode[b] = kHintFax;
}

/*
 * TypeSameExchangeLandlineAsFax
 * See the header, notes 1 to 3.
 */
void TypeSameExchangeLandlineAsFax(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  bool fax[kResultSlots] = {};
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintLandline || result->text[i][0] == 0) continue;
    const std::u16string upper = DigitsOf(result, i);
    for (int j = 0; j < count; ++j) {
      if (j == i || result->FieldCode[j] != kHintLandline || result->numberLabel[j] != kNoNumberLabel) continue;
      const SlotRect &a = result->rect[i], &b = result->rect[j];
      const bool next = OnNextRowUnder(a, b) || BesideAsNextEntry(a, b);
      if (next && OnOneExchange(upper, DigitsOf(result, j))) fax[j] = true;
    }
  }
  for (int j = 0; j < count; ++j) {
    if (fax[j]) result->FieldCode[j] = kHintFax;
  }
}

}  // namespace engine
