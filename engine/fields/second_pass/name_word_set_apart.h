// A logo's word or a mark printed in the name's row, read as the first or
// the last word of a Latin name ("ACME Jane Sample").
//
//   CutWordSetApartFromName()   the word the letters' boxes set apart goes
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every name slot (code 0, not the part slots 1 and 2) without
// Chinese that holds three words or more: its first or its last word goes
// when the blank parting it from the next word (between the boxes of the
// letters beside the blank) is at least three times as wide as every other
// blank between the name's words, and the family and given name slots are
// written again. A slot with a letter beside such a blank that has no box
// is left as read. A null record is ignored.
// Notes:
//   1. A company's short name or logo set large in the same row as the name
//      is read with it into one line; a name's words are set with even
//      spaces, the logo apart.
void CutWordSetApartFromName(RecognitionResult* result);

}  // namespace engine
