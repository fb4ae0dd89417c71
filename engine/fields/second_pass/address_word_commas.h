// The comma after a word of a Latin address read as a full stop.
//
//   ReadStopsAfterAddressWordsAsCommas()   "Sample Centre. Portvale" is
//                                          "Sample Centre, Portvale"
//   PutBlanksAfterAddressCommas()          "Portvale 123-4567,Japan" is
//                                          "Portvale 123-4567, Japan"
//   PutCommasAfterRoadKinds()              "Sample Street Ward 8" is
//                                          "Sample Street, Ward 8"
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

// In place on every address slot (code 11) without Chinese whose commas
// followed by a blank outnumber its tight ones: a tight ',' (between a
// letter or digit and a letter, or between a letter and a digit) gets the
// blank after it that small print's narrow gap lost ("Sample-ku, Portvale
// 123-4567,Japan" reads "Sample-ku, Portvale 123-4567, Japan"); a comma
// between two digits ("1,200") stays, and so do the commas of an address
// set tight ("1-2-17,Sample,Portvale"). A null record is ignored.
void PutBlanksAfterAddressCommas(RecognitionResult* result);

// In place on every address slot (code 11) without Chinese that holds a
// comma with a blank after it: a road's kind (Street, Road, Avenue, Lane,
// Drive, case aside), standing as a word, followed by a blank and a '#' or
// a capitalised word of three letters or more with a number after it, gets
// the comma after it that small print lost ("Sample Street Ward 8,
// District 6" reads "Sample Street, Ward 8, District 6"). A null record is
// ignored.
void PutCommasAfterRoadKinds(RecognitionResult* result);

}  // namespace engine
