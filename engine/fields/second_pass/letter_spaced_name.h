// A name set in spaced capitals ("A K I H I T O"): the reading puts a space
// at every wider letter gap ("YOS H l TO TAKAMURA"), which the letters'
// boxes show to be letter spacing.
//
//   JoinLetterSpacedName()   closes the spaces that are letter spacing
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every name slot (code 0) without Chinese: a space whose blank
// (between the boxes of the letters beside it) is no wider than 1.3 times the
// widest blank between two letters standing together in the slot is letter
// spacing and goes, provided a wider space stays; in a word of capitals
// joined so, a lower-case 'l' is the capital I, and the family and given name
// slots are written again from the joined name. Blanks may be negative
// (boxes that overlap); a slot with a letter or space without a box is left
// as read. A null record is ignored.
void JoinLetterSpacedName(RecognitionResult* result);

}  // namespace engine
