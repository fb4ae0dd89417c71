// The English name beside a Chinese name read again by letter look-alikes:
// its family name is the pinyin of the Chinese surname, its given name most
// often a common English one.
//
//   ReadEnglishNameLookAlikes()   the English name's words a look-alike or two off
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on a card whose name slot (code 0) holds a Chinese name: each
// other name slot of two or three words of letters that holds no word
// spelling the surname's pinyin (SurnamePinyin) has the one word that
// becomes it by the fewest (one or two) look-alike swaps so spelled (a
// second word that is the surname's initial alone written out); then,
// with the family name last, a first word that is no common English given
// name (EnglishGivenNames) and becomes one, and only one, by the fewest
// swaps is so spelled; with the family name first, a second word that is
// no spelling of the Chinese given name's pinyin and becomes one, and only
// one, by the fewest swaps is so spelled. Words set in capitals stay so,
// others are capitalised. A null record is ignored.
void ReadEnglishNameLookAlikes(RecognitionResult* result);

}  // namespace engine
