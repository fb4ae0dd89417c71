// The short words of the character model's Latin dictionary: the toneless
// pinyin syllables, from Unihan's kMandarin readings.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/lib/text_sources.h"

namespace modelgen {

// The reading without its tone marks, in lower case ("zhāng" -> "zhang",
// "lǚ" -> "lu"); empty when something other than a Latin letter remains.
std::string TonelessSyllable(const std::string& reading);

// At most max distinct toneless syllables of the kMandarin readings of the
// standard characters (kTGH; every CJK character when that field is absent), of
// at most 6 letters, in alphabetical order. When there are more than max, those
// read by the fewest characters are left out.
std::vector<std::string> PinyinSyllables(const UnihanFields& unihan, int max);

}  // namespace modelgen
