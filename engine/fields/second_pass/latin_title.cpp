// latin_title.cpp: the job title of a card printed in Latin letters.
//
//   Test
//     bool  LooksLikeLatinTitle()
//   Choice
//     void  PreferLatinTitle()

#include "engine/fields/second_pass/latin_title.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

namespace {

bool HasDigit(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (IsDigit(t[k])) return true;
  }
  return false;
}

}  // namespace

/*
 * LooksLikeLatinTitle
 *   text, n   the slot text and its length
 * Notes:
 *   1. The title's head word ends it in English ("Assistant Manager", "Board
 *      Director", "President and CEO"); a department names its unit last
 *      ("Finance Section") and is no title.
 *   2. Words hold letters only, with '&' or a comma between them at most; a
 *      digit, an '@' or a stop inside a word rules the text out.
 */
bool LooksLikeLatinTitle(const uint16_t* text, int n) {
  if (text == nullptr || n <= 0) return false;
  int words = 0, lastStart = -1, lastEnd = -1;
  for (int k = 0; k < n;) {
    const uint16_t c = text[k];
    if (c == ' ' || c == ',' || c == '&') {
      ++k;
      continue;
    }
    if (!IsLatinLetter(c)) return false;
    const int start = k;
    while (k < n && IsLatinLetter(text[k])) ++k;
    ++words;
    lastStart = start;
    lastEnd = k;
  }
  return words >= 1 && words <= 5 && IsLatinTitleKeyword(text + lastStart, lastEnd - lastStart);
}

/*
 * PreferLatinTitle
 *   result   the result record
 * Notes:
 *   1. Set small near the name, a title is often left a note, or taken for
 *      a line of the address when it stands beside it; an address line has
 *      a number somewhere, a title none.
 *   2. Only the first such slot becomes the title; a card with a title keeps
 *      it.
 */
void PreferLatinTitle(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintTitle && result->text[i][0] != 0) return;
  }
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    const int n = SlotTextLength(result, i);
    if (code != kNoteFieldCode && !(code == kHintAddress && !HasDigit(result->text[i], n))) continue;
    if (LooksLikeLatinTitle(result->text[i], n)) {
      result->FieldCode[i] = kHintTitle;
      return;
    }
  }
}

}  // namespace engine
