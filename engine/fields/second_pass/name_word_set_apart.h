// A logo's word or a mark printed in the name's row, read as the first or
// the last word of a Latin name ("ACME Jane Sample"), and a word of the name
// read as two ("TETS UYA").
//
//   CutWordSetApartFromName()   the word the letters' boxes set apart goes
//   JoinNameWordCutInTwo()      the two halves of a word the reading cut join
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every name slot (code 0, not the part slots 1 and 2) without
// Chinese that holds three words or more: its first or its last word goes
// when the blank parting it from the next word (between the boxes of the
// letters beside the blank) is at least three times as wide as every other
// blank between the name's words, and the family and given name slots are
// written again. A slot with a letter beside a blank between words that has
// no box is left as read. A null record is ignored.
// Notes:
//   1. A company's short name or logo set large in the same row as the name
//      is read with it into one line; a name's words are set with even
//      spaces, the logo apart.
void CutWordSetApartFromName(RecognitionResult* result);

// In place on the same slots, measured the same way: when the narrowest
// blank between two words of letters is under half of every other, the two
// are one word and the blank goes ("TETS UYA SAMPLE" gives "TETSUYA
// SAMPLE"); the family and given name slots are written again.
// Notes:
//   2. The reading puts a space at a wider gap between two letters of a
//      word; that gap is still far narrower than the spaces between the
//      name's words. An initial's stop is no letter: "Jane Q. Sample" keeps
//      its words.
//   3. Nor is a word of one letter followed by two blanks half of a word:
//      it is an initial whose stop was read as a blank, the blank after it
//      being the stop's and the word space's ("Jane l  Sample" keeps its
//      words).
void JoinNameWordCutInTwo(RecognitionResult* result);

}  // namespace engine
