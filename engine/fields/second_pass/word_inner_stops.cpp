// word_inner_stops.cpp: a stop read inside a Latin word, taken out.
//
//   bool  SmallRun(), CapitalRun()
//   void  DropStopsInsideWords()

#include "engine/fields/second_pass/word_inner_stops.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_company.h"

namespace engine {

namespace {

// Whether t[from, to) are small letters, the first allowed a capital.
bool SmallRun(const uint16_t* t, int from, int to) {
  for (int k = from; k < to; ++k) {
    if (!IsLowerLatin(t[k]) && !(k == from && IsUpperLatin(t[k]))) return false;
  }
  return true;
}

bool CapitalRun(const uint16_t* t, int from, int to) {
  for (int k = from; k < to; ++k) {
    if (!IsUpperLatin(t[k])) return false;
  }
  return true;
}

// The index of the first stop inside a word of t (n units), or -1 (see
// DropStopsInsideWords, note 1).
int InnerStop(const uint16_t* t, int n) {
  for (int k = 2; k + 1 < n; ++k) {
    if (t[k] != '.' || !IsLatinLetter(t[k - 1]) || !IsLatinLetter(t[k + 1])) continue;
    int from = k;
    while (from > 0 && IsLatinLetter(t[from - 1])) --from;
    int to = k + 1;
    while (to < n && IsLatinLetter(t[to])) ++to;
    if (k - from < 2) continue;
    if (from > 0 && t[from - 1] == '.') continue;  // a host or an abbreviation's run
    if (to < n && t[to] == '.' && to + 1 < n && IsLatinLetter(t[to + 1])) continue;
    if (IsCompanyWord(t, from, k) || IsCompanyWord(t, k + 1, to)) continue;  // "CO.LTD", "Co.ltd"
    const bool small = SmallRun(t, from, k) && SmallRun(t, k + 1, to) && IsLowerLatin(t[k + 1]);
    const bool capitals = CapitalRun(t, from, k) && CapitalRun(t, k + 1, to) && to - (k + 1) >= 2;
    if (small || capitals) return k;
  }
  return -1;
}

}  // namespace

/*
 * DropStopsInsideWords
 *   result   the result record
 * Notes:
 *   1. The reader takes a speck or a narrow gap inside a word for a stop
 *      ("Cora.l Co., Ltd.", "Vene Foo.ds", "FALCON TRA.DING"). A name, title
 *      or company writes a stop after a word or an initial, never between
 *      small letters; between capitals only in initials ("K.K.") and before
 *      the capital of the next word ("Co.Ltd"), or after a company word
 *      ("CO.LTD", "Co.ltd"). Runs of letters joined by stops more than once
 *      ("acme.co.uk") are a host name and stay.
 */
void DropStopsInsideWords(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    if (code != kHintCompany && code != kHintTitle && code != kHintName) continue;
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(result->text[i], n) || HoldsWebMark(result->text[i], n)) continue;
    for (int k = InnerStop(result->text[i], n); k >= 0; k = InnerStop(result->text[i], SlotTextLength(result, i))) {
      RemoveSlotUnits(result, i, k, 1);
    }
  }
}

}  // namespace engine
