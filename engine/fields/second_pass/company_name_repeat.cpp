// company_name_repeat.cpp: the company's first words printed again are not a
// second company.
//
//   void  LeaveCompanyNameRepeatsAsNotes()

#include "engine/fields/second_pass/company_name_repeat.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_company.h"

namespace engine {

namespace {

// The first and past-the-last units of t[0, n) that are not blanks.
void TrimBlanks(const uint16_t* t, int n, int* from, int* to) {
  *from = 0;
  *to = n;
  while (*from < *to && t[*from] == ' ') ++*from;
  while (*to > *from && t[*to - 1] == ' ') --*to;
}

// Whether t[0, n) is Latin letters and single blanks only.
bool LettersAndBlanks(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (!IsLatinLetter(t[k]) && t[k] != ' ') return false;
  }
  return n > 0;
}

// Whether whole (trimmed) begins with the words part (trimmed), a blank
// after them.
bool BeginsWithWords(const uint16_t* whole, int wholeN, const uint16_t* part, int partN) {
  if (partN >= wholeN || whole[partN] != ' ') return false;
  for (int k = 0; k < partN; ++k) {
    if (ToLowerLatin(whole[k]) != ToLowerLatin(part[k])) return false;
  }
  return true;
}

}  // namespace

/*
 * LeaveCompanyNameRepeatsAsNotes
 *   result   the result record
 * Notes:
 *   1. A card may print the first words of its company's name again, as a
 *      logo's words ("Acme Coral" by "Acme Coral Robotics Corp."); the first
 *      step can take that line as a second company value.
 *   2. Such a line, letters only and no company word at its end, is a
 *      repeat when a company slot ending in a company word begins with the
 *      same words: it becomes a note.
 */
void LeaveCompanyNameRepeatsAsNotes(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany || result->text[i][0] == 0) continue;
    int from = 0, to = 0;
    TrimBlanks(result->text[i], SlotTextLength(result, i), &from, &to);
    const uint16_t* part = result->text[i] + from;
    if (!LettersAndBlanks(part, to - from) || EndsWithCompanyWord(part, to - from)) continue;
    for (int j = 0; j < count; ++j) {
      if (j == i || result->FieldCode[j] != kHintCompany) continue;
      int wFrom = 0, wTo = 0;
      TrimBlanks(result->text[j], SlotTextLength(result, j), &wFrom, &wTo);
      const uint16_t* whole = result->text[j] + wFrom;
      if (!EndsWithCompanyWord(whole, wTo - wFrom)) continue;
      if (!BeginsWithWords(whole, wTo - wFrom, part, to - from)) continue;
      result->FieldCode[i] = kNoteFieldCode;
      break;
    }
  }
}

}  // namespace engine
