// The digit 1 of a Latin address number read as a letter ("4-8-l Setagaya",
// "l-4-7,Kitayama"), put back.
//
//   ReadOnesInAddressNumbers()   I, l or | standing in a hyphenated number
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address (code 11) and note (code 13) slot without
// Chinese: an I, l or | with no letter on either side that is joined by a
// hyphen to a digit ("4-8-l", "l-4-7", "2-5-l6") or stands between two digits
// becomes the digit 1, as does an l or | opening a word that goes on in
// digits ("l57", "l6F"); a capital I only leading a number ("I-95", "I95")
// stays, and a small t or f between a number's hyphen and a digit ("7-t0",
// "8-f9-13") becomes 1. A null record is ignored.
void ReadOnesInAddressNumbers(RecognitionResult* result);

}  // namespace engine
