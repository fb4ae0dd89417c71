// The words of a company name printed in Latin letters, spelled as the
// common business words they were misread from.
//
//   SpellLatinCompanyWords()   "Falcon Plaslics Co." -> "Falcon Plastics Co.",
//                              "FalconPlastics Co." -> "Falcon Plastics Co.",
//                              "Falcon rntemational" -> "Falcon International"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) whose text is Latin letters,
// blanks and the marks ". , & -" only: a word of five letters or more that is
// no business word, one letter off a business word ("Industries",
// "Technologies", "Plastics", "Pacific", ...; two for words of seven letters
// or more, and never more than a third of its letters), nearer that word
// than any other and not that word with an 's' added or lost, is spelled as
// it, in the case it was set in (capitals, capitalised or small letters;
// capitalised after a capitalised word when its first letter was misread).
// Each changed word's units take the boxes and scores of the units they
// stand at (the last unit's for an added one). A run of letters opening
// with a capital whose capital after a small letter, three letters or more
// in, begins a business word closing the run ("LukaxiSystems") is two
// words: a blank goes before the capital ("Lukaxi Systems"). A business
// word opening with a capital with another among its small letters is
// written capitalised. A word opening with "Af" that, with an 'M' for those
// two letters, is such a misread business word is spelled as it
// ("Afedieal" gives "Medical"). A word no business word is near so is
// spelled as the one business word nearest when a letter of like shape or
// two narrow letters for one count half a letter off (LookAlikeDistances),
// within as many letters and never a third of them ("rntemational" gives
// "International"). A null record is ignored.
// Notes:
//   1. The brand in front is often no word at all and stays as read; the
//      words after it come from a small vocabulary of trades and regions, and
//      the misreadings left are a letter or two of a long word ("Plastlcs",
//      "TOehnologies", "Pacllic").
//   2. A narrow word space before a business word may be read as none; a
//      capital after a small letter inside a word is where a new word of a
//      name set in capitalised words begins.
//   3. A word whose first letter is misread ("lnergy") tells nothing of its
//      case by that letter: it is capitalised after a word that is.
//   4. A business word spelled right with a capital first and one more
//      among its small letters ("SOftware", "HoldIngs") is a letter read by
//      its size alone: it is written capitalised.
//   5. The two halves of a capital M, set apart in a thin face, are read
//      as an 'A' and an 'f' ("Afedical").
//   6. Small print runs narrow letters together ("rn" read for m, "ri" for
//      n) and misreads letters of like shape (l for i) most often: a word
//      read so is further off its business word by letters than it looks.
//   7. A word closing the name (blanks and stops after it only) of eight
//      letters or more, off "Corporation" or "Incorporated" by at most two
//      letters in five, with its first letter, is that form: the form is
//      the word a name most likely ends in, and its long run of round and
//      narrow letters is misread letter after letter ("Cozpomtfon").
void SpellLatinCompanyWords(RecognitionResult* result);

}  // namespace engine
