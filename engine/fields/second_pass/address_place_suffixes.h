// The suffix a Japanese place name of a Latin address closes with ("-ku",
// "-shi", "-cho", "-machi"), and the name before it, put back from their
// look-alikes.
//
//   ReadAddressPlaceSuffixes()   "Sample-kfl" reads "Sample-ku", "Kam1ga-ku"
//                                reads "Kamiga-ku"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@' or '/', on
// every word after a hyphen that follows a letter and closes before a blank,
// a comma, a stop or the text's end:
//   - "k" and one or two look-alikes of u (t y x f l I L j n v 1 |) reads
//     "ku" ("-kty", "-kfl", "-kIL");
//   - "mach" or "sh" and one look-alike of i (l j y I 1 |) reads "machi" or
//     "shi"; "sb" and i, or "cb" and o, read "shi" or "cho" (an h read as b);
// a word of letters closing with a 3 or a 4 and "cu", the hyphen before the
// digit or none, reads "-ku" in their place ("Sample4cu", "Sample-3cu"); a
// k after three letters or more, before "cho" or after an h before "ku",
// reads "i-" ("Samkcho" reads "Sami-cho", "Sachkku" reads "Sachi-ku").
// Then in the name before a suffix so read or printed (ku, shi, cho, machi)
// a 1, l or I between two small letters is its i ("Kam1ga-ku"), and in a
// name opening with a letter a 0 after a letter is its o ("M00-ku" reads
// "Moo-ku"). A null record is ignored.
void ReadAddressPlaceSuffixes(RecognitionResult* result);

}  // namespace engine
