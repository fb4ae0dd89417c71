// The fixed words of a Latin address (road and building kinds, countries,
// large cities) put back when small print read them two or three letters off.
//
//   NearestFixedAddressWord()     the fixed word a misread word stands for
//   NearestListedWord()           the same over another list of words
//   SpellNearAddressWords()       "Distnct" reads "District", "Himshima"
//                                 reads "Hiroshima"
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The one fixed word (small letters) that w[0 .. n) was read from, or null:
// w spells none of them, case aside; its first unit is the word's first
// letter or a look-alike of it; its length is within two of the word's;
// and reading the word as w costs at most 2 (words of four letters), 3
// (five), 5 (six or seven) or 6 (eight or more), no other word being as
// near. Each unit read as a look-alike of its shape costs 2, as another unit
// 3 (words of six letters or more only), a unit lost or added 3, two units
// read for one letter or one unit for two letters ("rn" for m, "n" for
// "ri") 2.
const char* NearestFixedAddressWord(const uint16_t* w, int n);

// As NearestFixedAddressWord, over the count words (small letters) of another
// list.
const char* NearestListedWord(const uint16_t* w, int n, const char* const* words, int count);

// In place on every address slot (code 11) without Chinese, '@' or '/':
// a word of three units or more (letters, digits and '|', with a letter),
// no hyphen on either side, closing at a blank, a comma, the text's end or
// a stop before one of them, that stands for a fixed word
// (NearestFixedAddressWord) or spells one set in no case a word takes
// ("SIngaPore") is spelled as that word: in capitals when more than half
// its letters were read so, else capitalised. A null record is ignored.
void SpellNearAddressWords(RecognitionResult* result);

}  // namespace engine
