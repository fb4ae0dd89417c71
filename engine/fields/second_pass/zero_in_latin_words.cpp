// zero_in_latin_words.cpp: a 0 among the letters of a Latin word is an O,
// a 1 among the letters of a company's or a note's word an l or an I.
//
//   void  ReadZerosInLatinWords()
//   void  ReadOnesInLatinWords()

#include "engine/fields/second_pass/zero_in_latin_words.h"

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

bool TakesZeros(int code) {
  return code == kHintTitle || code == kHintCompany || code == kHintAddress || code == kNoteFieldCode;
}

// Calls mend(start, end) for every run of Latin letters and digits of t (n
// units) holding three letters or more and fewer digits than letters.
template <typename Mend>
void ForEachMostlyLetterRun(const uint16_t* t, int n, Mend mend) {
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
    mend(start, k);
  }
}

void ReadZeros(uint16_t* t, int n) {
  ForEachMostlyLetterRun(t, n, [t](int start, int end) {
    for (int j = start; j < end; ++j) {
      if (t[j] != '0') continue;
      const uint16_t before = j > start ? t[j - 1] : 0;
      const uint16_t after = j + 1 < end ? t[j + 1] : 0;
      t[j] = ZeroAsLetter(before, after, j == start);
    }
  });
}

// Note 2 of ReadOnesInLatinWords: a web or e-mail address keeps its digits.
bool HoldsAddressMark(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] == '@' || t[k] == '/') return true;
    if (k + 2 < n && (t[k] == 'w' || t[k] == 'W') && (t[k + 1] == 'w' || t[k + 1] == 'W') &&
        (t[k + 2] == 'w' || t[k + 2] == 'W')) {
      return true;
    }
  }
  return false;
}

void ReadOnes(uint16_t* t, int n) {
  if (HoldsAddressMark(t, n)) return;
  ForEachMostlyLetterRun(t, n, [t](int start, int end) {
    for (int j = start; j < end; ++j) {
      if (IsDigit(t[j]) && t[j] != '1') return;  // a code or a number ("A380")
    }
    for (int j = start + 1; j < end; ++j) {
      if (t[j] != '1' || !IsLatinLetter(t[j - 1])) continue;
      const bool lastOfRun = j + 1 == end;
      if (!lastOfRun && !IsLatinLetter(t[j + 1])) continue;
      if (lastOfRun && (j - start < 2 || !IsLowerLatin(t[j - 1]) || !IsLowerLatin(t[j - 2]))) continue;
      const bool amongCapitals = IsUpperLatin(t[j - 1]) && !lastOfRun && IsUpperLatin(t[j + 1]);
      t[j] = amongCapitals ? 'I' : 'l';
    }
  });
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

/*
 * ReadOnesInLatinWords
 *   result   the result record
 * Notes:
 *   1. Small print makes l, I and 1 alike; in a word of a company name that
 *      is mostly letters ("B1ue", "Fa1con", "Globa1") the 1 is the letter: l
 *      beside a small letter, I between capitals ("AX1S"). A 1 opening a
 *      word, one after a capital at a word's end ("TOWER1"), a short run
 *      ("B1F") and a run holding other digits stay.
 *   2. Only companies, titles and notes (a company's first line is a note
 *      before it is joined): an address's and a number's digits are theirs,
 *      and a note holding '@', '/' or "www" is an e-mail or web address.
 */
void ReadOnesInLatinWords(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    if (code != kHintTitle && code != kHintCompany && code != kNoteFieldCode) continue;
    ReadOnes(result->text[i], SlotTextLength(result, i));
  }
}

}  // namespace engine

