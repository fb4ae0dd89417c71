// An e-mail address and a web address printed on one row and handed over as
// one slot ("li@acme.com    W: acme.com/cn"): the second reading ends the
// e-mail line at the wide blank and the web address was lost.
//
//   FindMailWebSplit()   where such a slot is cut in two
//   CopyWebAfterMail()   the web address of such a slot given a slot of its own
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Slot s of the record, typed as an e-mail or web line (code 7 or 8): the
// last unit of
// its e-mail address when a whole address (an '@', then a full stop with a
// letter or digit after it) ends before a blank wider than the slot is high,
// and what follows the blank holds a full stop between letters or digits and
// no '@'. Returns -1 otherwise (or for a null record or a slot out of range).
int FindMailWebSplit(const RecognitionResult* result, int s);

// For every slot FindMailWebSplit cuts, while a slot is free: the units after
// the blank, less a label of one to five letters and a colon opening them,
// are copied to a new slot typed as the web address (code 8), its box from
// their first unit to the slot's end. A slot typed as the web address keeps
// only the e-mail address and becomes the e-mail line (code 7). Returns the
// slots added; a null record gives 0.
int CopyWebAfterMail(RecognitionResult* result);

}  // namespace engine
