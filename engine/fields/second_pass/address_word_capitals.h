// The capital opening a word of a Latin address, read as its small letter.
//
//   ReadAddressWordCapitals()   "kingsbridge" in an address is "Kingsbridge",
//                               "VlETNAM" is "VIETNAM", "Kitamiya, Kitamlya"
//                               is "Kitamiya, Kitamiya"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@' or '/': a
// word of four letters or more, all small, standing after the line's start,
// a blank or a comma and ending at a blank, a mark or the line's end, whose
// first letter has a capital of the same shape (c j k o s u v w x z), takes
// that capital ("Sampleton, kingsbridge" reads "Sampleton, Kingsbridge"). A
// null record is ignored. In the same slots a word of letters holding two
// capitals or more and no small letter but l has each l read as the capital
// I ("VlETNAM" reads "VIETNAM", "Fl." stays). A 0 so standing before two
// small letters or more, closed so, is the capital O ("0ku-shi" reads
// "Oku-shi"). An l or I after the first letter of an address word that
// other address words, otherwise the same, read i becomes i when more of
// them read i there than l, a capital I on a tie too ("Kitamiya, KitamIya,
// Kitamlya" reads "Kitamiya, Kitamiya, Kitamiya").
void ReadAddressWordCapitals(RecognitionResult* result);

}  // namespace engine
