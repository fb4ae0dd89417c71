// title_above_legal_form.cpp: a company's first line the first step took for
// the job title.
//
//   void  LeaveTitleAboveLegalFormAsNote()

#include "engine/fields/second_pass/title_above_legal_form.h"

#include "engine/fields/second_pass/latin_company_lines.h"
#include "engine/fields/second_pass/latin_title.h"

namespace engine {

namespace {

// Whether the slot's text is Latin letters, blanks and marks only.
bool LatinText(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] >= 0x80) return false;
  }
  return n > 0;
}

}  // namespace

/*
 * LeaveTitleAboveLegalFormAsNote
 *   result   the result record
 * See the header.
 */
void LeaveTitleAboveLegalFormAsNote(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int s = 0; s < count; ++s) {
    if (result->FieldCode[s] != kHintTitle) continue;
    const uint16_t* t = result->text[s];
    const int n = SlotTextLength(result, s);
    if (!LatinText(t, n) || LooksLikeLatinTitle(t, n) || SpellsLatinTitle(t, n)) continue;
    if (StandsAboveLegalFormLine(result, s)) result->FieldCode[s] = kNoteFieldCode;
  }
}

}  // namespace engine
