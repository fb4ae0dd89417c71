// latin_company_marks.cpp: the marks around a Latin company form, tidied.
//
//   int   FormStart()
//   void  TidyCompanyFormMarks()

#include "engine/fields/second_pass/latin_company_marks.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_company.h"

namespace engine {

namespace {

bool IsFormMark(uint16_t c) { return c == '.' || c == ',' || c == ' '; }

// The start of the run of company words (and "K.K." initials) closing t[0, n),
// with their marks between them.
int FormStart(const uint16_t* t, int n) {
  int start = n;
  int k = n;
  while (k > 0) {
    int end = k;
    while (end > 0 && IsFormMark(t[end - 1])) --end;
    int from = end;
    while (from > 0 && IsLatinLetter(t[from - 1])) --from;
    const bool initialK = end - from == 1 && (t[from] == 'K' || t[from] == 'k');
    if (from == end || !(IsCompanyWord(t, from, end) || initialK)) break;
    start = from;
    k = from;
  }
  return start;
}

void TidySlot(RecognitionResult* r, int i) {
  uint16_t* t = r->text[i];
  int n = SlotTextLength(r, i);
  // trailing commas and blanks after the closing stop or word
  while (n > 1 && (t[n - 1] == ',' || t[n - 1] == ' ')) {
    RemoveSlotUnits(r, i, n - 1, 1);
    --n;
  }
  const int form = FormStart(t, n);
  if (form >= n || form == 0) return;
  // doubled marks inside the form
  for (int k = form; k + 1 < n; ++k) {
    if (t[k] != t[k + 1] || (t[k] != ',' && t[k] != '.')) continue;
    const bool afterCo = k >= 2 && (t[k - 1] == 'o' || t[k - 1] == 'O') && (t[k - 2] == 'c' || t[k - 2] == 'C');
    if (afterCo) {
      t[k] = '.';
      t[k + 1] = ',';
    } else {
      RemoveSlotUnits(r, i, k + 1, 1);
      --n;
    }
  }
  // "K.K" whose closing stop the line's end lost (initials carry their stops)
  if (n >= 3 && n < kSlotTextMax && (t[n - 1] == 'k' || t[n - 1] == 'K') && t[n - 2] == '.' &&
      (t[n - 3] == 'k' || t[n - 3] == 'K') && (n == 3 || !IsLatinLetter(t[n - 4]))) {
    const SlotRect& last = r->charRect[i][n - 1];
    t[n] = '.';
    t[n + 1] = 0;
    r->charInfo[i][n] = 0;
    r->charRect[i][n] = SlotRect{last.x + last.w + 1, last.y, last.w / 4, last.h / 4};
    ++n;
  }
  // "k.k." in capitals
  if (n >= 4 && (t[n - 4] == 'k' || t[n - 4] == 'K') && t[n - 3] == '.' && (t[n - 2] == 'k' || t[n - 2] == 'K') &&
      t[n - 1] == '.') {
    t[n - 4] = 'K';
    t[n - 2] = 'K';
  }
  // a stop closing the name word before the form
  int stop = form - 1;
  while (stop > 0 && t[stop] == ' ') --stop;
  if (stop <= 0 || t[stop] != '.') return;
  int word = stop;
  while (word > 0 && IsLatinLetter(t[word - 1])) --word;
  if (stop - word < 5 || IsCompanyWord(t, word, stop)) return;
  if (stop + 1 < n && t[stop + 1] == ' ') {
    RemoveSlotUnits(r, i, stop, 1);
  } else {
    t[stop] = ' ';
  }
}

}  // namespace

/*
 * TidyCompanyFormMarks
 * See the header, note 1.
 */
void TidyCompanyFormMarks(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(t, n) || HoldsWebMark(t, n) || !EndsWithCompanyWord(t, n)) continue;
    TidySlot(result, i);
  }
}

}  // namespace engine
