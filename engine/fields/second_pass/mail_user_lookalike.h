// The user part of an e-mail address read a look-alike letter or two off the
// card holder's name. The name is printed large and read well; the address
// under it is small print, where a round letter turns into another ("kcji"
// beside "Koji") and a stroke into another ("salto" beside "Saito"), and the
// cells' readings may not hold the name's letter at all.
//
//   MendMailUserLookalikeOfName()   user-part runs taken as the name's spellings
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@'): each run
// of the user part between its marks ('.', '_', '-'), of four letters or
// more and nothing else, that is no spelling of the holder's name
// (NameSpellings of CardNameWordsOf) but is one of them but for small-print
// misreadings, and no other spelling as near, is given the spelling's
// letters. A misreading is a letter read as its look-alike
// (IsSmallPrintLookalike; at most one up to six letters, two beyond), or,
// as the one change, a thin letter read in ("ngtuyen" of "nguyen") or an
// "ri" read as the n its ink joins into ("kaon" of "kaori").
// Returns the number of runs changed; a null record gives 0.
int MendMailUserLookalikeOfName(RecognitionResult* result);

}  // namespace engine
