// The first words of the company name printed again on its own (a logo's
// words) taken as a second company value.
//
//   LeaveCompanyNameRepeatsAsNotes()   such a company slot back to a note
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's slots: a company slot (code 10) of letters and
// blanks that ends in no company word becomes a note (code 13) when another
// company slot ends in a company word (EndsWithCompanyWord) and begins with
// its words (any case, blanks around ignored). A null record is ignored.
void LeaveCompanyNameRepeatsAsNotes(RecognitionResult* result);

}  // namespace engine
