// The e-mail address's text mended by its own letters after the second
// reading: a stop read twice and a top-level name read with look-alike
// letters.
//
//   DropDoubledStops()     "acme..com", "li@.acme.com" -> "acme.com", "li@acme.com"
//   DropLabelInUser()      "emailjane@acme.com", "-mall:jane@..." -> "jane@acme.com"
//   MendMailAddressText()  the rules on the record's first e-mail address
#pragma once

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

// Every run of full stops in t becomes one, and a stop beside the '@' is
// dropped ("li@.acme.com"). Returns true when t changed.
// REQUIRES: t not null.
bool DropDoubledStops(AddressUnits* t);

// The e-mail label read into the user part of address t: a user opening with
// "e-mail", "email" or "-mail" (its E lost), one letter of it at most read as
// a look-alike (i l 1 j t f, c o for e, o e for a), the label's colon read as
// a mark after it or lost, and two units or more after that opening with a
// letter or digit, loses that opening. Returns true when t changed.
// REQUIRES: t not null.
bool DropLabelInUser(AddressUnits* t);

// On the record's first e-mail address (code 7, one '@'): doubled stops, a
// label read into the user part (DropLabelInUser), the host's top-level name
// read with look-alike letters (MendTopLevelLookalike) and its lost or
// misread stops (MendHostStops). Returns 1 when the address
// changed, else 0; a null record gives 0.
int MendMailAddressText(RecognitionResult* result);

}  // namespace engine
