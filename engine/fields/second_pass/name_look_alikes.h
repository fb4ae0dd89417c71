// The words of a Latin name read again by the letter groups the reading
// takes for each other ("rn" for "m", "ll" for "h" or "n", "vs" for "w").
//
//   ReadNameLookAlikes()   name words a look-alike or two off a common name word
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every name slot (code 0, not the part slots 1 and 2) of a card
// whose name slots hold no Chinese: each word of letters that is no common
// name word (CommonNameWords) and becomes one, and only one, by the fewest
// (one or two) look-alike swaps is given that spelling, in capitals when it
// was so set, else capitalised. The part slots are written again. A null
// record is ignored.
void ReadNameLookAlikes(RecognitionResult* result);

}  // namespace engine
