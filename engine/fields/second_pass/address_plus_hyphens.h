// The hyphen inside a Latin address word or number read as a plus sign or
// as a blank.
//
//   ReadPlusInAddressAsHyphens()          "Sample+ku, 123+4567" is
//                                         "Sample-ku, 123-4567"
//   ReadDashBlanksInAddressAsHyphens()    "7 27 Sample-machi" whose blank
//                                         holds a dash's ink is
//                                         "7-27 Sample-machi"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese: a '+' set
// between two lower-case letters or between two digits becomes '-'. A null
// record is ignored.
void ReadPlusInAddressAsHyphens(RecognitionResult* result);

// In place on every address slot (code 11) without Chinese: a blank set
// between two digits or two lower-case letters whose box holds ink shaped
// as a dash (a height of at most a third of its neighbours' smaller one, a
// width of at least that height, its middle within the neighbours' middle
// band) becomes '-'. A blank without ink (a box of no height) stays. A null
// record is ignored.
void ReadDashBlanksInAddressAsHyphens(RecognitionResult* result);

}  // namespace engine
