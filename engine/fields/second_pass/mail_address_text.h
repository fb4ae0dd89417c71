// The e-mail address's text mended by its own letters after the second
// reading: a stop read twice and a top-level name read with look-alike
// letters.
//
//   DropDoubledStops()     "acme..com", "li@.acme.com" -> "acme.com", "li@acme.com"
//   DropLabelInUser()      "emailjane@acme.com", "-mall:jane@..." -> "jane@acme.com"
//   LabelBeforeGap()       "E.jane@acme.com", its blank lost -> "jane@acme.com"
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

// The most units of a label read in front of an e-mail address ("E-mail.").
inline constexpr int kMaxLabelUnits = 7;

// The units of a label opening e-mail slot slot of the record (its '@' at
// index at) and set apart from the address by a blank its reading lost: an
// e or E and up to kMaxLabelUnits - 1 more units to the first '.' or ':',
// two user units or more after it, the blank after that mark three times as
// wide as the widest between the user units after it (a gap of 1 at the
// least) and a quarter of their height ("E. jo@acme.com" read "E.jo@...").
// Returns the label's units with its mark, or 0 for none.
int LabelBeforeGap(const RecognitionResult* result, int slot, int at);

// On the record's first e-mail address (code 7, one '@'): a label set apart
// (LabelBeforeGap), doubled stops, a label read into the user part (DropLabelInUser), the host's top-level name
// read with look-alike letters (MendTopLevelLookalike) and its lost or
// misread stops (MendHostStops). Returns 1 when the address
// changed, else 0; a null record gives 0.
int MendMailAddressText(RecognitionResult* result);

}  // namespace engine
