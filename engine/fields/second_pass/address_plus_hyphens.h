// The hyphen inside a Latin address word or number read as a plus sign or
// as a blank.
//
//   ReadPlusInAddressAsHyphens()          "Sample+ku, 123+4567" is
//                                         "Sample-ku, 123-4567"
//   ReadDashBlanksInAddressAsHyphens()    "7 27 Sample-machi" whose blank
//                                         holds a dash's ink is
//                                         "7-27 Sample-machi"
//   ReadDashCellsBeforePlaceSuffixes()    "Samplextcho" whose x and t hold
//                                         a dash's ink is "Sample-cho"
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

// In place on every address slot (code 11) without Chinese: one or two
// letters set between a lower-case letter and a place suffix that closes the
// word ("ku", "shi", "cho", "machi", "gun" before a blank, a comma, a stop or
// the text's end) whose boxes together hold ink shaped as a dash (as
// ReadDashBlanksInAddressAsHyphens asks, against the letters on either side)
// become one '-'. A null record is ignored.
void ReadDashCellsBeforePlaceSuffixes(RecognitionResult* result);

}  // namespace engine
