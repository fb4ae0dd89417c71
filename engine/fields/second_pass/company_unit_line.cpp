// company_unit_line.cpp: a unit of the company is not a second company.
//
//   void  LeaveCompanyUnitLinesAsNotes()

#include "engine/fields/second_pass/company_unit_line.h"

#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_title.h"

namespace engine {

/*
 * LeaveCompanyUnitLinesAsNotes
 *   result   the result record
 * Notes:
 *   1. A card may print the company's unit under its name ("Acme Trading
 *      Corp." over "International Division"); the first step can take the
 *      unit's line as a second company value by its words.
 *   2. A line ending in a unit word (office, department, division, ...)
 *      names a part of a company, not the company, when another company
 *      slot holds a whole company (ending in a company word): it becomes a
 *      note. With no such slot it stays, being the best company reading.
 */
void LeaveCompanyUnitLinesAsNotes(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  bool wholeCompany = false;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany || result->text[i][0] == 0) continue;
    wholeCompany = wholeCompany || EndsWithCompanyWord(result->text[i], SlotTextLength(result, i));
  }
  if (!wholeCompany) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany || result->text[i][0] == 0) continue;
    const int n = SlotTextLength(result, i);
    if (NamesCompanyUnit(result->text[i], n) && !EndsWithCompanyWord(result->text[i], n)) {
      result->FieldCode[i] = kNoteFieldCode;
    }
  }
}

}  // namespace engine
