// An e-mail host's "co" and country code read as one label: "acme.cojp",
// "acme.cauk", "acme.eo1p". The countries that hand out "co" below their
// code (IsCoOnlyCountry) end a host in "co" and the code; a last label of
// three or four units that is that code after one or two round units (c, e,
// o, a, 0: "co" misread, a unit maybe lost) had the stop between them lost.
//
//   MendMailCoRunIn()   "acme.eo1p" -> "acme.co.jp"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@'): a host of
// two labels or more whose last label is three or four units, its last two a
// code of IsCoOnlyCountry (a j read as '1' or 'i' taken for it) and the one
// or two before them of c, e, o, a and 0, ends in "co." and that code.
// Returns 1 when the address changed, else 0; a null record gives 0.
int MendMailCoRunIn(RecognitionResult* result);

}  // namespace engine
