// The person's name on a card printed in Latin letters, where no surname
// table can find it.
//
//   HoldsChineseName()         a text that is a Chinese name alone
//   HoldsLatinPlaceWord()      a word of places and premises in a text
//   PreferLatinPersonName()   a name-like note replaces a one-word name
//   LooksLikeLatinPersonName() the test a slot text must pass
//   SpellsChineseSurname()     a slot holding the Chinese name's surname in pinyin
//   AddEnglishNameOfChineseName() the Latin name printed beside a Chinese one
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/lexicon.h"

namespace engine {

// Whether text (n units) is two to four Chinese characters and blanks alone.
// REQUIRES: text holds n units.
bool HoldsChineseName(const uint16_t* text, int n);

// Whether a word of text (n units) is a word of places and premises in Latin
// addresses (road, street, building, floor, city, office, ...), in any case.
// REQUIRES: text holds n units.
bool HoldsLatinPlaceWord(const uint16_t* text, int n);

// Whether text (n units) reads as a person's name in Latin letters: two to
// four words of letters, each capitalised or in capitals, at most half of
// them words of latinWords (may be null: none is). REQUIRES: text holds n units.
bool LooksLikeLatinPersonName(const uint16_t* text, int n, const Lexicon* latinWords);

// Whether a word of slot's text spells the pinyin of the surname of the
// record's Chinese name (code 0), case aside, or that pinyin misread by one
// letter. False without a Chinese name or for a slot outside the record.
bool SpellsChineseSurname(const RecognitionResult* result, int slot);

// In place on the record's slots: when every name slot (code 0) holds one
// Latin word or nothing, the tallest note (code 13) that looks like a person's
// name, middle initials aside (ReadsAsPersonWithInitials), becomes the name, its capitals' misread 'l' made 'I', the family and
// given name slots are written from it, and the one-word names become notes.
// A null record is ignored.
void PreferLatinPersonName(RecognitionResult* result, const Lexicon* latinWords);

// In place on the record's slots: when the name (code 0) is Chinese, the note
// (code 13), address (code 11), title (code 9) or company (code 10) nearest to
// it that reads as a person's name in Latin letters becomes a second name
// text, its letter case and split words repaired ("DaVid  Wang", "Mao Weny
// ang" give "David Wang", "Mao Wenyang"); a title or company must not be
// mostly words of latinWords (may be null: none is). A null record is ignored.
void AddEnglishNameOfChineseName(RecognitionResult* result, const Lexicon* latinWords);

}  // namespace engine
