// The words and marks of a Latin address put back where small print made
// them look-alikes.
//
//   NearestAddressWord()     the address word a misread word stands for
//   SpellsAddressWord()      whether a word is an address word
//   ForEachLatinAddressSlot() the address slots holding Latin text
//   ForEachAddressSlotWithoutChinese() the address slots holding no Chinese,
//                            web values among them
//   OneLookAlikeFrom()       whether a word is another read with one look-alike
//   SpellLatinAddressWords() address words, "-cho", short words' o and the
//                            hyphens of house numbers in an address slot
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The address word (small letters: street, road, centre, tower, building,
// floor, suite, ...) that the word w[0 .. n) was misread from, or null: w
// is no address word itself (case aside), has four units or more, and
// turns into exactly one address word by one of its units read as a
// look-alike of the same shape class (a e o c; i l f t j 1 I; h b; n u;
// 0 o; 5 s; 8 b) or by a pair read for one letter (rn m, cl d, li h, vv w).
const char* NearestAddressWord(const uint16_t* w, int n);

// Whether w[0 .. n), case aside, spells word (small letters) with one unit
// read as a look-alike or one letter read as a pair, as NearestAddressWord
// reads them ("Japon" for "japan").
bool OneLookAlikeFrom(const uint16_t* w, int n, const char* word);

// Calls mend(result, slot) for every address slot (code 11) holding text
// without Chinese, '@' or '/' (an e-mail or web value read into it). A null
// record is ignored.
void ForEachLatinAddressSlot(RecognitionResult* result, void (*mend)(RecognitionResult*, int));

// Calls mend(result, slot) for every address slot (code 11) holding text
// without Chinese, an e-mail or web value read into it among them. A null
// record is ignored.
void ForEachAddressSlotWithoutChinese(RecognitionResult* result, void (*mend)(RecognitionResult*, int));

// Whether w[0 .. n) spells an address word, case aside ("Road", "CITY").
bool SpellsAddressWord(const uint16_t* w, int n);

// In place on every address slot (code 11) without Chinese, '@' or '/':
//   - a word of letters that is no address word but stands for one
//     (NearestAddressWord) is spelled as it, in the case it was set in
//     (capitals, capitalised or small letters): "Centro" reads "Centre";
//   - an address word run into the name before it (a capital after three
//     small letters or more) gets the blank before it, and one set in no
//     case a word takes is capitalised ("OfuneTOwer" reads "Ofune Tower");
//   - a word of four letters or more ending in "kho" after a small letter
//     is a place name and its "-cho" whose hyphen ran into the c
//     ("Kikahakukho" reads "Kikahaku-cho");
//   - a word of four units or more opening with X and l or I before a small
//     letter has its M read as that pair ("Xlill" reads "Mill");
//   - a b after a c after a small letter, before a vowel, is an h
//     ("Okocbi" reads "Okochi");
//   - a j after a letter other than i, before a consonant (y aside), is
//     an i, and an 8 opening a word with two small
//     letters or more after it (no ordinal: "8th") is a B ("8jnh" reads
//     "Binh");
//   - a word of two letters and a 0 between them or closing two small
//     letters has the 0 read as o ("H0a" reads "Hoa", "ch0" reads "cho");
//   - a stop between two digits of a house number joined by hyphens, each
//     side a part of one or two digits, is its hyphen ("1-10.22" reads
//     "1-10-22"; "329-093.2" stays).
// Changed and added units take the boxes and scores of their neighbours. A
// null record is ignored.
void SpellLatinAddressWords(RecognitionResult* result);

}  // namespace engine
