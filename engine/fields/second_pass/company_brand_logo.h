// The brand words of a Latin company name spelled as the card's logo line
// prints them.
//
//   SpellCompanyBrandAsLogo()   "Otbit Co., Ltd." by the note "Orbit" ->
//                               "Orbit Co., Ltd."
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) of Latin letters, blanks and the
// marks ". , & -": a word of four letters or more that is one letter off
// (an edit; two for words of six letters or more when the note word is no
// longer, never over a third of them) a word of four letters or more of a
// note (code 13) of one to three words of Latin letters (a logo's words),
// with the same first letter in any case, set taller (its first letter) and
// read surer (the letters' mean score) than the company word, and nearer
// that note word than any other such, is spelled as it: in capitals when
// the company word was read mostly in capitals, else with the company
// word's first letter case and small letters after. Each changed word's
// units take the boxes and scores of the units they stand at (the last
// unit's for an added one). A null record is ignored.
// Notes:
//   1. A card often prints its brand again, large, as a logo's words; that
//      line's few large letters read surer than the company line's small
//      print, where a letter of the brand (no word of any vocabulary) is
//      misread or lost ("Otbit", "Coal").
//   2. The logo may be misread as well, or a note be a unit's name: only
//      larger letters read surer than the company's stand for its word.
//   3. A wide letter of a logo may be read as two narrow ones ("lx" for
//      u): a note word longer than the company word stands for it only a
//      letter off.
void SpellCompanyBrandAsLogo(RecognitionResult* result);

}  // namespace engine
