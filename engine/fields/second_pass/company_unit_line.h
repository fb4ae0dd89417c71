// A line naming a unit of the company ("International Division") taken as a
// second company value.
//
//   LeaveCompanyUnitLinesAsNotes()   such a company slot back to a note
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's slots: when a company slot (code 10) ends in a
// company word (EndsWithCompanyWord), every other company slot that names a
// unit of the company (NamesCompanyUnit) and ends in no company word becomes
// a note (code 13). A null record is ignored.
void LeaveCompanyUnitLinesAsNotes(RecognitionResult* result);

}  // namespace engine
