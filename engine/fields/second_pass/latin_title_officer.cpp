// latin_title_officer.cpp: "Chief ... Office" read for a chief officer's title.
//
//   bool  ReadsAsChiefOfficeTitle()
//   void  WriteChiefOfficeAsOfficer()

#include "engine/fields/second_pass/latin_title_officer.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Whether t[from, to) spells word (capitals) in any case.
bool WordIs(const uint16_t* t, int from, int to, const char* word) {
  int k = from;
  for (; k < to && *word != 0; ++k, ++word) {
    if (ToUpperLatin(t[k]) != static_cast<uint16_t>(*word)) return false;
  }
  // Both must run out together: "OFFICER" leaves an R over after OFFICE and fails, so a title
  // already complete is not given a second 'r'.
  return k == to && *word == 0;
}

}  // namespace

bool ReadsAsChiefOfficeTitle(const uint16_t* t, int n) {
  int starts[8], ends[8], words = 0;
  for (int k = 0; k < n;) {
    if (t[k] == ' ') {
      ++k;
      continue;
    }
    // Tested before a ninth word is stored, which would run past the eight places of starts and
    // ends; the narrower limit of three or four words is applied after the scan.
    if (words == 8) return false;
    starts[words] = k;
    while (k < n && t[k] != ' ') {
      if (!IsLatinLetter(t[k])) return false;
      ++k;
    }
    ends[words++] = k;
  }
  if (words < 3 || words > 4) return false;
  return WordIs(t, starts[0], ends[0], "CHIEF") && WordIs(t, starts[words - 1], ends[words - 1], "OFFICE");
}

void WriteChiefOfficeAsOfficer(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintTitle) continue;
    uint16_t* t = result->text[i];
    int n = SlotTextLength(result, i);
    while (n > 0 && t[n - 1] == ' ') --n;
    if (n <= 0 || n + 1 > kSlotTextMax || !ReadsAsChiefOfficeTitle(t, n)) continue;
    t[n] = IsUpperLatin(t[n - 1]) ? 'R' : 'r';  // note 1
    result->charInfo[i][n] = 0;
    result->charRect[i][n] = result->charRect[i][n - 1];
    // The blanks at the end were cut from n, so the 'r' has taken the place of the first of them.
    // With two blanks after "Office" the second is zeroed here, and the text ends at the 'r'.
    for (int k = n + 1; k < kSlotTextUnits && t[k] != 0; ++k) t[k] = 0;
  }
}

}  // namespace engine
