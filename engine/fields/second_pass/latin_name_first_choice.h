// The first step's name of a Latin card checked against the card's other
// lines before they are read: a company, a logo or a garbled line taken for
// the name gives way to the line shaped as a person's name.
//
//   TakePersonLineAsFirstName()   the person's line becomes the name slot
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the first step's slots of a card without Chinese (fewer than
// sixteen Chinese units in all its slots): when the name (slot 0, code 0) is
// not shaped as a person's name, the tallest title, company, address or note
// slot that is (two to four words of letters, each capitalised or in
// capitals, middle initials aside; no job-title word, nor one a letter or
// two off; no company or place word; no word shared with a company line)
// trades texts, scores and boxes with it, and slots 1 and 2 are written
// from it. The old name keeps the other slot, as the company when it ends
// in a company word, else as a note. The person's line is taken when it
// stands 1.25 times the name's height; when the name shows it is none (a
// digit or a place word, fewer than two words), at 0.75 of it; when a
// company word ends the name or a word of it is the company's, at any
// height. A null record is ignored.
// Notes:
//   1. The first step picks the name by size and by its place beside the
//      title; a company set large, a logo's word or a line read into
//      garbage may win it, the person's line then typed as the title or the
//      company beside it. Read with those fields' rules the person's line
//      is refused and lost; read as the name it stands.
//   2. A logo's brand set large ("Acme Star" over the company line "Acme
//      Star Trading Co., Ltd.") is the first step's name by its size, and
//      its made-up capitalised words are shaped as a person's. A name whose
//      words open a longer company line is the brand: it gives way to the
//      person's line as a company sign does.
void TakePersonLineAsFirstName(RecognitionResult* result);

}  // namespace engine
