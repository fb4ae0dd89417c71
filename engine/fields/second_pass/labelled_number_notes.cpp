// labelled_number_notes.cpp: notes that read as a number label and its number.
//
//   void  TakeLabelledNumberNotes()

#include "engine/fields/second_pass/labelled_number_notes.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/number_label_kind.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

namespace {

// Where the number after a label starts in t[0 .. n): the first digit, '+'
// or '(' after at least one letter, or -1.
int NumberStart(const uint16_t* t, int n) {
  bool letter = false;
  for (int p = 0; p < n; ++p) {
    if (IsLatinLetter(t[p])) {
      letter = true;
    } else if (IsDigit(t[p]) || t[p] == '+' || t[p] == '(') {
      // a '0' or '1' inside the label's letters ("M0bile", "Te1") is one of them
      const bool inside = p + 1 < n && IsLatinLetter(t[p + 1]);
      if (!inside) return letter ? p : -1;
    }
  }
  return -1;
}

// Whether t[from .. n) is a number alone (note 2).
bool IsCleanNumber(const uint16_t* t, int from, int n) {
  int digits = 0;
  for (int p = from; p < n; ++p) {
    const uint16_t c = t[p];
    if (IsDigit(c)) {
      ++digits;
    } else if (c != ' ' && c != '+' && c != '-' && c != '.' && c != '(' && c != ')') {
      return false;
    }
  }
  return digits >= 7;
}

}  // namespace

/*
 * TakeLabelledNumberNotes
 * See the header, notes 1 to 3.
 */
void TakeLabelledNumberNotes(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode) continue;
    const uint16_t* t = result->text[i];
    int n = SlotTextLength(result, i);
    while (n > 0 && t[n - 1] == ' ') --n;
    const int start = NumberStart(t, n);
    if (start < 0 || !IsCleanNumber(t, start, n)) continue;
    const int kind = NumberKindOfLabel(t, 0, n);
    if (kind < 0) continue;
    RemoveSlotUnits(result, i, n, SlotTextLength(result, i) - n);
    RemoveSlotUnits(result, i, 0, start);
    result->FieldCode[i] = kind;
    result->numberLabel[i] = static_cast<int8_t>(kind);
  }
}

}  // namespace engine
