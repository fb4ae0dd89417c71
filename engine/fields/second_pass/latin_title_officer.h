// A Latin title "Chief ... Officer" whose last letter the reading lost.
//
//   WriteChiefOfficeAsOfficer()   "Chief Operating Office" -> "Chief Operating Officer"
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether t (n units) is "Chief", one or two more words and "Office" last
// (any case, blanks around the words): a chief officer's title whose final
// 'r' is lost. REQUIRES: t holds n units.
bool ReadsAsChiefOfficeTitle(const uint16_t* t, int n);

// In place on every title slot (code 9) whose text ReadsAsChiefOfficeTitle:
// the closing "Office" becomes "Officer", the 'r' in the case of the 'e'
// before it, with that letter's box. A slot at its full length is left. A
// null record is ignored.
// Notes:
//   1. The 'r' closing the line is a small letter at the line's end, which
//      the cut of the line or the cleaning of specks may drop. A post's
//      title that opens with "Chief" ("Chief Executive Officer", "Chief
//      Technology Officer") names an officer, never an office: an office is
//      a unit ("Head Office") and is no chief's.
void WriteChiefOfficeAsOfficer(RecognitionResult* result);

}  // namespace engine
