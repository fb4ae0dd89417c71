// The word lists of the plain model block: the Chinese word list (sub-block 1)
// from jieba and the Latin word list (sub-block 2) from wamerican, the pinyin
// syllables and the words of card addresses.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/modelgen/lib/text_sources.h"

namespace modelgen {

// A jieba word as UTF-16 units with its frequency.
struct CjkWord {
  std::u16string units;
  int64_t frequency = 0;
};

// The simplified words of jieba: every character in the BMP and no character a
// key of the variant table. Duplicates are merged (frequencies added); order
// is by descending frequency, then by units.
std::vector<CjkWord> SimplifiedWords(const std::vector<WeightedWord>& jieba,
                                     const std::map<uint16_t, uint16_t>& variants);

// 1 for a unit of the recognised Chinese range U+4E00..U+9FA5.
inline bool IsCjkUnit(char16_t u) { return u >= 0x4E00 && u <= 0x9FA5; }

// The Chinese word list: words of 2 to 12 units with at least one Chinese
// character, the rest ASCII letters and digits; the target most frequent of
// them (all when target <= 0). REQUIRES: words ordered as SimplifiedWords gives.
std::vector<std::u16string> ChineseWordList(const std::vector<CjkWord>& words, int target);

// The fixed words of the Latin word list: mail and web words, digit strings of
// mail domains, and the abbreviations and words of company names, titles,
// trades and addresses, with the larger Chinese cities, in upper case.
const std::vector<std::string>& CardWords();

// The Latin word list: CardWords(), the pinyin syllables in upper case and,
// up to target words in all, English words of wamerican's lines (letters
// only, 2 to 19 of them), upper-cased. English words are ranked by 4 times the
// number (at most 3) of their regular inflections and derivations (-s, -ed,
// -ing, -er, -ly, -ness, ...) in the list, less their length; then by length
// and alphabet. Inflected forms themselves are left to their stems.
// target <= 0 keeps every candidate.
std::vector<std::u16string> LatinWordList(const std::vector<std::string>& wordListLines,
                                          const std::vector<std::string>& syllables, int target);

// The words of the character model's Latin dictionary: wamerican's lower-case
// words of letters a..z only (1 to 29 letters), sorted, without duplicates.
std::vector<std::string> LatinDictionaryWords(const std::vector<std::string>& wordListLines);

}  // namespace modelgen
