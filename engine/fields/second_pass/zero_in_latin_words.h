// The letter O read as the digit 0 inside a Latin word ("0ffice", "Hol0ings"),
// and the letter l or I read as the digit 1 ("B1ue Trading"), put back.
//
//   ReadZerosInLatinWords()   a 0 among letters becomes O or o
//   ReadOnesInLatinWords()    a 1 among a company's letters becomes l or I
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every title (code 9), company (10), address (11) and note (13)
// slot: in a run of Latin letters and digits holding three or more letters
// and fewer digits than letters, a 0 becomes the letter O: a capital at the
// run's start or beside a capital, else small. A null record is ignored.
void ReadZerosInLatinWords(RecognitionResult* result);

// In place on every title (code 9), company (10) and note (13) slot without
// '@', '/' or "www": in a run of Latin letters and digits holding three or
// more letters, fewer digits than letters and no digit but 1, a 1 between two
// letters, or ending the run after two small letters, becomes a letter: I
// between two capitals, else l. A null record is ignored.
void ReadOnesInLatinWords(RecognitionResult* result);

}  // namespace engine
