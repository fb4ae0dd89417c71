// The English name printed beside a Chinese name, read by the Chinese name's
// pinyin. Cards in China print the holder's name in pinyin ("Cai Ruizhong")
// or an English given name with the pinyin family name ("Jenny Tao"); where
// the letters were misread ("Dahoflg", "Tbo", "Lian.g") the Chinese name
// tells which they were.
//
//   MendEnglishNameFromPinyin()   a name line's words read again as the pinyin
//   MendNameFromCommonNames()     a name line's words read again as common name words
#pragma once

#include "engine/fields/second_pass/line_context.h"
#include "engine/fields/second_pass/mail_user_name.h"

namespace engine {

// Mends a decoded Latin line of two or three words of letters (a name's
// shape) by the pinyin of the card's Chinese name (words: its first
// chineseCount words are the surname and the given name): each word a few
// look-alike letters off the surname's or the given name's pinyin is given
// that spelling where its cells' own readings allow it, capitalised as the
// word was set, and a stop read between two letters of a word that so
// spells a pinyin is dropped as a speck; the cells of a word spelling the
// pinyin are made sure (distance 0). A line of one word that lost the blank
// before its second word's capital ("HeJingyao") gets it back when a word
// then spells the pinyin. Returns the number of words changed (a blank put
// back counts one); 0 for a null argument, a CJK line, no Chinese name or a
// line of another shape.
int MendEnglishNameFromPinyin(LineContext* ctx, const CardNameWords* words);

// Mends a decoded Latin name line of a card without a Chinese name (words
// null or of no Chinese name): two to four words, each of letters (as
// MendEnglishNameFromPinyin reads them) or an initial ("A."), each word of
// two letters or more that is no common name word (CommonNameWords) read as
// one where its cells' own readings allow it (ReadCellsAsSpelling, a thin
// letter lost whole put back), capitalised as the word was set. Returns the
// number of words changed; 0 for a null context, a CJK line, a card with a
// Chinese name or a line of another shape.
int MendNameFromCommonNames(LineContext* ctx, const CardNameWords* words);

}  // namespace engine
