// zero_in_latin_words.cpp: a 0 among the letters of a Latin word is an O.

#include "engine/fields/second_pass/zero_in_latin_words.h"

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

bool TakesZeros(int code) {
  return code == kHintTitle || code == kHintCompany || code == kHintAddress || code == kNoteFieldCode;
}

void ReadZeros(uint16_t* t, int n) {
  for (int k = 0; k < n;) {
    if (!IsLatinLetter(t[k]) && !IsDigit(t[k])) {
      ++k;
      continue;
    }
    const int start = k;
    int letters = 0, digits = 0;
    for (; k < n && (IsLatinLetter(t[k]) || IsDigit(t[k])); ++k) {
      if (IsDigit(t[k])) {
        ++digits;
      } else {
        ++letters;
      }
    }
    if (letters < 3 || digits == 0 || digits >= letters) continue;
    for (int j = start; j < k; ++j) {
      if (t[j] != '0') continue;
      const uint16_t before = j > start ? t[j - 1] : 0;
      const uint16_t after = j + 1 < k ? t[j + 1] : 0;
      t[j] = ZeroAsLetter(before, after, j == start);
    }
  }
}

}  // namespace

/*
 * ReadZerosInLatinWords
 *   result   the result record
 * Notes:
 *   1. Small print makes O and 0 alike; in a word that is mostly letters
 *      ("0f6ce", "Hol0ings") the 0 is the letter. A run with as many digits
 *      as letters is a code or a number ("Tel0755", "A380") and stays, as
 *      does a short one ("B0", "10F").
 *   2. Names, numbers, e-mail and web addresses have repairs of their own.
 */
void ReadZerosInLatinWords(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (TakesZeros(result->FieldCode[i])) ReadZeros(result->text[i], SlotTextLength(result, i));
  }
}

}  // namespace engine
