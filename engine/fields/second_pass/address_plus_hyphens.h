// The hyphen inside a Latin address word or number read as a plus sign.
//
//   ReadPlusInAddressAsHyphens()   "Sample+ku, 123+4567" is
//                                  "Sample-ku, 123-4567"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese: a '+' set
// between two lower-case letters or between two digits becomes '-'. A null
// record is ignored.
void ReadPlusInAddressAsHyphens(RecognitionResult* result);

}  // namespace engine
