// The family and given name slots of a name in Latin letters, written again
// after a rule has chosen or mended the whole name.
//
//   WriteLatinNameParts()   slots 1 and 2 from the name slot's words
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place: slot 1 (code 2, family name) gets the name slot's last word and
// slot 2 (code 1, given name) the words before it, as the first step splits a
// Latin name; a one-word name goes whole into slot 2. The units keep their
// scores and boxes; both slots take the name slot's box. A null record, a
// name slot outside 0 .. count-1 or one of the two part slots, or a record
// whose slots 1 and 2 are not the name's parts (codes 2 and 1), is ignored.
void WriteLatinNameParts(RecognitionResult* result, int nameSlot);

}  // namespace engine
