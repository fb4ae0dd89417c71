// A Latin address word's stop read twice.
//
//   DropDoubledStopsInAddresses()  "Ave.., Sampleton" reads "Ave., Sampleton"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In every address slot (code 11) without Chinese: two stops in a row after
// a letter become one ("Bldg.., 4-18" reads "Bldg., 4-18"), or, before a
// blank, a stop and a comma ("Fl.. Sample" reads "Fl., Sample"). A null
// record is ignored.
void DropDoubledStopsInAddresses(RecognitionResult* result);

}  // namespace engine
