// The English name beside a Chinese name read as one word, the space between
// its two words lost ("Alicejiang", "Simajunwei").
//
//   JoinedEnglishNameSpaceAt()   where the lost space goes
#pragma once

#include <cstdint>

namespace engine {

// Where a space goes in t (n units: one run of Latin letters, blanks at its
// ends aside, none but the first a capital) read beside the Chinese name
// `chinese` (m units): the unit that starts the family name when the word
// ends with the pinyin of the Chinese surname (SurnamePinyin) after a common
// English given name (EnglishGivenNames) or the pinyin of the given name's
// characters; the unit after the surname's pinyin when the word opens with it
// and the rest is the pinyin of the given name's characters. -1 otherwise.
int JoinedEnglishNameSpaceAt(const uint16_t* t, int n, const uint16_t* chinese, int m);

}  // namespace engine
