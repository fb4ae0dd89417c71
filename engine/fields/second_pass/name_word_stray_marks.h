// A speck read as a stop or comma inside a word of a Latin name, with the
// blank the reading set after it ("Qu. oc", "Daisu. ke").
//
//   JoinNameWordsAtSpecks()   closes such a word again
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every name slot (code 0) of Latin letters: a stretch of stops,
// commas and blanks holding a mark or two blanks, after a run of two letters
// or more and before a small letter, goes; the family and given name slots
// are written again from the joined name. A null record is ignored.
// Notes:
//   1. A name's stop follows an initial ("Peter A. Whitfield") and a word of
//      it starts with a capital (or all are small): a mark after two letters
//      with a small letter after it stands inside a word, a speck of the
//      print or of the photo.
void JoinNameWordsAtSpecks(RecognitionResult* result);

}  // namespace engine
