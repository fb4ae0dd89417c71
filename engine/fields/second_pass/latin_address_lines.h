// A Latin address printed over two or three lines.
//
//   JoinLatinAddressLines()   the Latin note lines just above a Latin
//                             address that read as address lines join it
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's slots: a note (code 13) without Chinese set
// directly above a Latin address slot (code 11), overlapping it across the
// card, that holds a digit, two words or more, no '@' and no closing ':'
// and is not mostly digits, is the address's line before: the address becomes
// "<note>, <address>" (a note ending in ',' gives no second comma) in the
// note's slot, which takes code 11, and the address slot is emptied. At most
// two lines are joined above one address. A null record is ignored.
void JoinLatinAddressLines(RecognitionResult* result);

}  // namespace engine
