// A Latin address line opening with a house number that the first step
// typed as a telephone number.
//
//   TypeHouseNumberPhonesAsNotes()   "7-7-308898" beside the address is the
//                                    line "7-7-30 Sample," read as digits
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether text t (n units), blanks passed over, opens with a house number's
// three short groups: one or two digits (the first no 0), a hyphen, one or
// two digits, a hyphen and a digit ("8-27-11", "12-3-4"; not "03-6725",
// "1-206-487" nor "+1-...").
bool OpensWithHouseNumberGroups(const uint16_t* t, int n);

// In place on the record's slots, before the lines are read again: a
// telephone, fax or mobile slot without a label read before it whose text
// OpensWithHouseNumberGroups, set directly above or below an address slot
// (code 11) without Chinese (SetJustAbove), becomes a note (code 13), read
// again as one and joined to the address by its lines. A null record is
// ignored.
void TypeHouseNumberPhonesAsNotes(RecognitionResult* result);

}  // namespace engine
