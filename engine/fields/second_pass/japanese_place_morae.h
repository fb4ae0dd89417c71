// The romanised Japanese place names of a Latin address mended by their
// syllables.
//
//   SpellsJapaneseMorae()          whether a word splits into romanised syllables
//   ReadJapanesePlaceNameMorae()   "T5uranesa" reads "Tsuranesa", "koe-ku" "Koe-ku"
#pragma once

#include <string>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether word (small letters) splits wholly into the syllables of romanised
// Japanese: a vowel; a consonant (k s t n h m y r w g z d b p), one of sh ch
// ts j f, or a consonant with y before a vowel each takes (shi, chi, tsu,
// fu, ja, kyo; not si, ti, tu, hu, fa, yi, ye, wi, wu, we); n before a
// consonant or closing the word; a doubled k s t p before its syllable, or t
// before ch ("Sapporo", "Hatchi").
bool SpellsJapaneseMorae(const std::string& word);

// In every address slot (code 11) without Chinese that shows it is a
// Japanese one (the word "Japan", or a place suffix "-ku", "-shi", "-cho",
// "-machi"): a place name there (the stem before such a suffix, the word
// right after a house number "N-N", or the word before "City"), opening
// with a capital and its other units small letters or look-alikes of them,
// that does not split into syllables (SpellsJapaneseMorae) and does so
// with exactly one unit read as its look-alike (l 1 I | j f t y as i, l f
// as t, 5 as s, b as h, n as u, d c 0 Q as a vowel; rn as m, vv as w) is so
// spelled; failing
// one such, two units of thin strokes read for one u ("Kozklka") likewise.
// A stem of small letters alone before a place suffix that splits into
// syllables is capitalised ("koe-ku" reads "Koe-ku"; "kab-ku" stays).
// A null record is ignored.
void ReadJapanesePlaceNameMorae(RecognitionResult* result);

}  // namespace engine
