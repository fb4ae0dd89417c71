// A refused Latin line of two words read as the English name of the card's
// Chinese name: the pinyin, or an English given name and the pinyin surname.
//
//   ReadRefusedLineAsPinyinName()   the line's words matched word by word
//   FirstReadingAsPinyinName()      the first step's text of such a line so matched
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/second_pass/line_context.h"
#include "engine/fields/second_pass/mail_user_name.h"

namespace engine {

// Whether read (lower-case letters and digits, as the reading gave them)
// loosely spells spelling (lower-case letters): the same first letter (a w
// read as "iv" or "vv" counts), and no more edits than half the spelling's
// letters, rounded up.
bool LooselySpells(const std::string& read, const std::string& spelling);

// The spelling of spellings read loosely spells (LooselySpells) with the
// fewest edits, or null.
const std::string* LooselySpelledOf(const std::string& read, const std::vector<std::string>& spellings);

// The English name the two words of a refused reading loosely spell
// (LooselySpells), in capitals when each word was set so (more capitals than small
// letters), else capitalised; or empty: the surname's
// pinyin and the given name's pinyin in either order, or an English given
// name (EnglishGivenNames, a third of its letters off at most) before the
// surname's pinyin. words' first
// chineseCount words are the Chinese name's surname and given name.
std::string PinyinNameOfWords(const std::vector<std::string>& read, bool capitals, const CardNameWords& words);

// For a decoded Latin line whose reading was refused (ctx's path): when it
// is two words of letters and digits that PinyinNameOfWords makes the card's
// English name, that name is written to text (*length units) and 1 returned;
// else 0 and nothing written. A null argument or a card without a Chinese
// name gives 0.
int ReadRefusedLineAsPinyinName(const LineContext* ctx, uint16_t* text, int* length);
// For the first step's text (n units) of a Latin line whose second reading
// was refused: its stops, commas, brackets and colons passed over, when it
// is two words of letters and digits that PinyinNameOfWords makes the
// card's English name (words: the card's name as read), that name is
// written to text (*length units) and true returned; else false and nothing
// written. A null argument or a card without a Chinese name gives false.
bool FirstReadingAsPinyinName(const uint16_t* first, int n, const CardNameWords& words, uint16_t* text,
                              int* length);

}  // namespace engine
