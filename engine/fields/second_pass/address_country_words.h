// The country closing a Latin address, read with a look-alike, put back.
//
//   SpellAddressCountryWords()   "Sample-ku, Kyoto 123-4567, Japon" reads
//                                "..., Japan"
//   ClosesWithCountryWord()      whether a line closes with a country
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@' or '/': the
// word of letters closing the text, after a blank or a comma, that is a
// country's name read with one look-alike (OneLookAlikeFrom), with any
// one letter read as another (five letters or more), or set in no
// case a name takes, is spelled as the country: in capitals when more than
// half its letters are capitals ("jaPAN" reads "JAPAN"), else capitalised
// ("Vietnom" reads "Vietnam"). Such a word glued to three digits or more of
// the post code before it gets its blank back ("123-4567Japon" reads
// "123-4567 Japan"); a closing word of two to four letters after the post
// code's digits that opens one country's name only is that name, in
// capitals when all its letters were read so ("123-4567 JA" reads
// "123-4567 JAPAN"). A null record is ignored.
void SpellAddressCountryWords(RecognitionResult* result);

// Whether text t (n units) closes with a country's name read as
// SpellAddressCountryWords reads it: a word of five letters or more after a
// blank, comma or stop, a country's name or one look-alike or letter off it
// ("Hai Phong, Vietnam", "Sample City. Japon"). False for a null text.
bool ClosesWithCountryWord(const uint16_t* t, int n);

}  // namespace engine
