// The comma after a word of a Latin address read as a full stop.
//
//   ReadStopsAfterAddressWordsAsCommas()   "Sample Centre. Portvale" is
//                                          "Sample Centre, Portvale"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese: a '.'
// closing a word of five letters or more (counted back to a blank, a mark or
// a digit, a hyphen between letters passed over: "Sample-ku."), a shorter
// address word ("Road") or a number standing alone ("29783"), with a blank
// after it becomes ',' ("Centre. Portvale" reads
// "Centre, Portvale"); one with a ',' right after it goes ("Centre.,
// Portvale" reads "Centre, Portvale"). A stop closing the text stays. A null
// record is ignored.
void ReadStopsAfterAddressWordsAsCommas(RecognitionResult* result);

}  // namespace engine
