// A small 'a' of a Latin address word read as the digit 8.
//
//   ReadEightsInAddressWordsAsA()   "Binh T8n Street" is "Binh Tan Street",
//                                   "Manem8-ku" is "Manema-ku"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese: in a run of
// Latin letters and digits whose only digit is one 8, an 8 set after a
// letter and before a small letter, or after a small letter and before a
// hyphen and a letter, becomes 'a'. An 8 between capitals ("H8N"), one
// closing a word and one among other digits ("B8", "8F", "A380") stay. A
// null record is ignored.
void ReadEightsInAddressWordsAsA(RecognitionResult* result);

}  // namespace engine
