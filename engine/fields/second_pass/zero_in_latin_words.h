// The letter O read as the digit 0 inside a Latin word ("0ffice", "Hol0ings"),
// put back.
//
//   ReadZerosInLatinWords()   a 0 among letters becomes O or o
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every title (code 9), company (10), address (11) and note (13)
// slot: in a run of Latin letters and digits holding three or more letters
// and fewer digits than letters, a 0 becomes the letter O: a capital at the
// run's start or beside a capital, else small. A null record is ignored.
void ReadZerosInLatinWords(RecognitionResult* result);

}  // namespace engine
