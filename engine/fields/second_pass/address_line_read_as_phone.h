// A line of a Latin address that the first step typed as a telephone number.
//
//   OpensWithHouseNumberGroups()     "8-27-11..." opens no telephone number
//   HoldsWordLetterAmongDigits()     "5842376111 34p80": a place word's letter
//   TypeAddressLinesReadAsPhones()   such a number beside the address is the
//                                    address's line read as digits
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether text t (n units), blanks passed over, opens with a house number's
// three short groups: one or two digits (the first no 0), a hyphen, one or
// two digits, a hyphen and a digit ("8-27-11", "12-3-4"; not "03-6725",
// "1-206-487" nor "+1-...").
bool OpensWithHouseNumberGroups(const uint16_t* t, int n);

// Whether text t (n units) holds, after a digit, a Latin letter that is no
// digit's look-alike (LetterAsDigit, IsDigitOrRunLookAlike) nor a letter of
// an extension mark (e, x, t): "5842376111 34p80", not "555-1234 ext 6" nor
// "03-3972-8O82".
bool HoldsWordLetterAmongDigits(const uint16_t* t, int n);

// In place on the record's slots, before the lines are read again: a
// telephone, fax or mobile slot without a label read before it whose text
// OpensWithHouseNumberGroups or HoldsWordLetterAmongDigits, set directly
// above or below an address slot (code 11) without Chinese (SetJustAbove),
// becomes a note (code 13), its last box widened to the slot's end, so that
// it is read again as a note and joined to the address by its lines. A null
// record is ignored.
void TypeAddressLinesReadAsPhones(RecognitionResult* result);

}  // namespace engine
