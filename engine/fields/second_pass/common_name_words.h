// Common words of personal names printed in Latin letters on cards: given
// names and family names of English-speaking, Japanese, Vietnamese and Korean
// holders.
//
//   CommonNameWords()   the list, lower case
#pragma once

#include <string>
#include <vector>

namespace engine {

// The common name words, lower-case letters a to z, each once: the English
// given names (EnglishGivenNames), then the frequent English family names,
// the frequent Japanese family and given names in Hepburn spelling, the
// Vietnamese family names and name syllables (diacritics left out), and the
// frequent Korean family names. A static list.
const std::vector<std::string>& CommonNameWords();

}  // namespace engine
