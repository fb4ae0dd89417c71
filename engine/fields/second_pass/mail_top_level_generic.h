// An e-mail host's last label read a letter off a generic top-level name.
//
//   MendMailTopLevelGeneric()   ".nit" -> ".net", ".bix" -> ".biz"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@'): a host of
// two labels or more whose last label is three small letters, no top-level
// name, and one letter off exactly one three-letter generic top-level name
// (kGenericTopLevels) takes that name. Returns 1 when the address changed,
// else 0; a null record gives 0.
int MendMailTopLevelGeneric(RecognitionResult* result);

}  // namespace engine
