// The town of a US address, named just before its state's capitals and
// post code, put back when small print read it a few letters off.
//
//   SpellTownsBeforeStateCodes()   "Farview, NY 10001" reads "Fairview, NY 10001"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@' or '/': the
// one word (letters, digits and '|', three letters or more, no hyphen on
// either side) standing just before a comma or a stop, a blank, two
// capitals, a blank and a run of five digits standing alone ("Farview, NY
// 10001") that was read from one of the commonest town names of the
// country (NearestListedWord) is spelled as that name: in capitals when
// more than half its letters were read so, else capitalised. A null record
// is ignored.
void SpellTownsBeforeStateCodes(RecognitionResult* result);

}  // namespace engine
