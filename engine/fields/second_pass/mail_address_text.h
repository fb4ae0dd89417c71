// The e-mail address's text mended by its own letters after the second
// reading: a stop read twice and a top-level name read with look-alike
// letters.
//
//   DropDoubledStops()     "acme..com" -> "acme.com"
//   MendMailAddressText()  the rules on the record's first e-mail address
#pragma once

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

// Every run of full stops in t becomes one. Returns true when t changed.
// REQUIRES: t not null.
bool DropDoubledStops(AddressUnits* t);

// On the record's first e-mail address (code 7, one '@'): doubled stops and
// the host's top-level name read with look-alike letters
// (MendTopLevelLookalike). Returns 1 when the address
// changed, else 0; a null record gives 0.
int MendMailAddressText(RecognitionResult* result);

}  // namespace engine
