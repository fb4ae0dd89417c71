// An e-mail value that cannot be an e-mail address: an address line or a note
// read with an '@' in it.
//
//   BreaksMailSyntaxBadly()  whether a text breaks e-mail address syntax in
//                            two ways or more
//   GiveBrokenMailToAddress() such e-mail values back to the address, or to
//                            the notes
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether t (n units, blanks at either end aside) breaks e-mail address
// syntax in two ways or more among: an '@' standing right before or after a
// full stop; a comma; two blanks or more inside; no sound host (the part
// after the last '@' and the stops beside it, or the whole text without
// one, lacks an inner stop followed by a closing part of two letters or
// more, its parts not empty).
// "li@.acme.com" breaks it once and is an address misread; "2-1@.Sample"
// breaks it twice.
bool BreaksMailSyntaxBadly(const uint16_t* t, int n);

// In place on the record's slots of a card holding two e-mail values or
// more (code 7 with text): every one that BreaksMailSyntaxBadly and, its
// '@' read as a blank, reads as a line of a Latin address
// (ReadsAsAddressLine) becomes a note with its '@' a blank and the stops
// beside it gone, so that the address rules type and join it
// (TypeLatinAddressByLines, JoinLatinAddressLines, run after); one that
// does not read as an address line becomes a note as read. A null record
// is ignored.
void GiveBrokenMailToAddress(RecognitionResult* result);

}  // namespace engine
