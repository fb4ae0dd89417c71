// An e-mail line typed as a web address or a note because its '@' was read
// as a round letter or digit (o, 0, c): "alice66oacme.net".
//
//   TakeRoundAtLineAsMail()  such a line becomes the card's e-mail address
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on a record without an e-mail address (no code-7 slot with text):
// a web (code 8) or note slot whose text is one word of a user part (two
// units or more of letters, digits and . - _), one cell read as o, 0 or c,
// and a well-formed host (IsWellFormedHost, no "www." or scheme) becomes
// the e-mail address (code 7) with '@' in that cell, where either the host
// is one or two edits (at most a quarter of it) off the host of another web
// slot or its end, or that cell stands taller than the line's other round
// small letters (an '@' rises to the capitals and hangs below the base
// line). Returns 1 when a slot was taken, else 0; a null record gives 0.
int TakeRoundAtLineAsMail(RecognitionResult* result);

}  // namespace engine
