// "Corporation" closing a Latin company line, read with one letter amiss or
// a stop inside it, written as the form.
//
//   WriteMisreadCorporation()   "Sample Prime Corpora.lion" -> "Sample Prime Corporation"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) and note (code 13) without
// Chinese, digits, '@' or '/': a closing word (marks and blanks after it
// aside) of letters with at most one stop between two of them, after a
// word of the name opening with a capital, that without the stop has the
// eleven letters of CORPORATION in any case but one, opening with "Cor",
// and is not the form already, is written "Corporation" ("CORPORATION" when
// its letters are capitals); the stop is taken out. A null record is
// ignored.
// Notes:
//   1. "Corporation" is the longest company form: eleven letters opening
//      with "Cor" of which all but one are the form's can be no other word,
//      and read so the line ends in no company word and is left a note
//      (PreferLatinCompany chooses the company by that word).
//   2. The t's cross bar set apart from its stem is read as a stop and an
//      'l' ("Corpora.lion").
void WriteMisreadCorporation(RecognitionResult* result);

}  // namespace engine
