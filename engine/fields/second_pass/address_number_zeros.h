// The digit 0 of a Latin address number read as the letter o, put back.
//
//   ReadZerosInAddressNumbers()   o or O standing inside a run of digits
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address (code 11) and note (code 13) slot without
// Chinese: a run of o or O with a digit on each side, or a hyphen and a
// digit on a side ("145-4o18", "879-3oo3", "254-O659"), becomes zeros. A
// null record is ignored.
void ReadZerosInAddressNumbers(RecognitionResult* result);

}  // namespace engine
