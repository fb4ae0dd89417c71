// The user part of an e-mail address spelt from the card holder's name. On
// Chinese cards the part before the '@' is mostly the holder's name in pinyin
// ("wangwei", "wei.wang", "wwang", "wangw", "wang_wei88"), and where its
// letters were misread ("wangwel", "vvang") the name on the card tells which
// they were.
//
//   CardNameWords           the name's words in Latin letters, each in its spellings
//   CardNameWordsOf()       the words of a record's name slots
//   NameSpellings()         the spellings a user-part run may be of the name
//   MendMailUserFromName()  user-part cells read again as the name's letters
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

inline constexpr int kMaxNameWords = 4;
inline constexpr int kMaxWordSpellings = 8;
inline constexpr int kNameSpellingUnits = 24;

// The card holder's name as words in lower-case Latin letters: the surname
// and the given name of a Chinese name, and the words of a Latin name beside
// it. Each word has one spelling or more (a character read more than one way
// gives more): syllables one blank apart ("wang wei"); a Latin word is one
// syllable.
struct CardNameWords {
  char spellings[kMaxNameWords][kMaxWordSpellings][kNameSpellingUnits];
  int spellingCount[kMaxNameWords];
  int count;
  int chineseCount;  // the words that come of a Chinese name (the first ones)
};

// Fills *words from the record's name slots (code 0): the first that holds
// two to four Chinese characters gives the surname (its first character, or
// two of a two-character surname) and the given name, spelt by every reading
// of their characters; a slot of Latin letters gives each word of two letters
// or more that no word before spells. A null record leaves no words.
// REQUIRES: words not null.
void CardNameWordsOf(const RecognitionResult* result, CardNameWords* words);

// Every spelling of one to three distinct name words in any order, each word
// whole, by its syllables' initials or by its first letter ("wangwei",
// "wwang", "weiw"), of two letters or more, each once in the order built, at
// most 4096; empty for null words.
std::vector<std::string> NameSpellings(const CardNameWords* words);

// Mends the user part of the e-mail address on ctx's decoded path by the name
// words: each run of the user part between its marks ('.', '_', '-') that is
// a few look-alike letters off a spelling built of the name's words (whole,
// their syllables' initials or their first letter, one to three words in any
// order, digits may follow) is given that spelling where the cells' own
// readings allow it. Returns the number of runs changed; 0 for a null
// argument, a path without '@' or no words.
int MendMailUserFromName(LineContext* ctx, const CardNameWords* words);

}  // namespace engine
