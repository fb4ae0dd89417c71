// A blank the reading set inside a Latin address's house number instead of
// after it.
//
//   MoveBlanksOutOfHouseNumbers()   "4-1 3-1 5oyoyota-machi" reads
//                                   "4-13-15 oyoyota-machi"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@' or '/': in
// a house number opening the text or a part after a comma (digit groups
// joined by hyphens), a blank between a group of one digit after a hyphen
// and a digit whose run goes on into a hyphen or a small letter is dropped
// ("4-1 3-1 5" reads "4-13-15"). When the number so joined runs into small
// letters ("4-13-15oyoyota"), a blank is put back between them: the blank
// the reading set inside the number was the one after it. A null record is
// ignored.
void MoveBlanksOutOfHouseNumbers(RecognitionResult* result);

}  // namespace engine
