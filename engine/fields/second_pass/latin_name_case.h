// The letter case and the initial's stop of a person's name in Latin
// letters, settled over its words.
//
//   SettleLatinNameCase()   one case per word, capitalised, "R  Sample" -> "R. Sample", "l" -> "I", a low "f" -> "t", tall small letters -> capitals
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every name slot (code 0, not the part slots 1 and 2) whose text
// is Latin letters, blanks, '.', '-' and '\'' only once a 0 or a 1 in a word
// of letters is read as a letter ("Mih0", "KAOR1" give "Miho", "KAORI"):
//   - a word of two letters or more whose letters after the first mix the
//     two cases takes the case most of them have ("YoKo", "ParKer" give
//     "Yoko", "Parker"; "FOsTER" gives "FOSTER"); on a tie, the case of the
//     name's other words;
//   - such a word starting with a small letter starts with a capital
//     ("koji Hayashi" gives "Koji Hayashi");
//   - a capital standing alone between two words with two blanks after it
//     is a middle initial whose stop was lost: the first blank becomes '.'
//     ("Olivia R  Sample" gives "Olivia R. Sample");
//   - a small 'l' opening a word whose cell is less than half as wide as
//     it is high (the line's height when the cell has none) is a capital
//     'I' ("lNOUE", "lshikawa" give "INOUE", "Ishikawa");
//   - a small 'l' standing alone between two words is the initial 'I'
//     ("Olivia l  Sample" gives "Olivia I. Sample");
//   - beside two or more words in capitals, a capitalised word whose small
//     letters are all letters of note 1 or 'l' is in capitals, its 'l' an
//     'I' ("Bul SAMPLE TARO" gives "BUI SAMPLE TARO");
//   - a small 'f' inside a word whose cell stands above the name's small
//     letters but lower than its small letters with an ascender is a 't'
//     ("Pefer Parker" gives "Peter Parker");
//   - a word whose small letters without ascender or descender, two or more
//     with a box, all stand nine-tenths as tall as the name's capitals (two
//     or more with a box) or taller is in capitals, its 'l' an 'I' ("JAMES FOsteR" gives "JAMES
//     FOSTER" where the s and e stand as tall as the capitals).
// The name's part slots are written again from a changed name. A null
// record is ignored.
// Notes:
//   1. Letters whose two forms differ in size only (c k o p s u v w x z) and
//      a capital at a word's start read small are the letters the reading
//      gets the case of wrong; a name's words are set in one case each, as
//      capitalised words or in capitals.
//   2. Words with a capital after "Mc", "Mac" or "O'" ("McKay") keep their
//      letters.
//   3. The stop after an initial is small and low and is read as a blank;
//      a blank alone after the capital (no stop printed) stays.
//   4. A capital 'I' and a small 'l' are one upright stroke, told apart by
//      height only; no name word is a small 'l' alone.
//   5. A person's name holds no digit: a 0 is an o, a 1 an l or an I, small
//      or capital as most letters of its word after the first are.
//   6. A name is set in one style: all its words in capitals, or all
//      capitalised, or the family name in capitals before the given name.
//      A word whose small letters could as well be capitals read small is
//      in capitals when its neighbours are.
//   7. A name word starts with a capital; an upright stroke alone opening
//      it is the capital 'I', an 'L' standing out by its foot (its cell
//      two-thirds as wide as high or more).
//   8. An 'f' climbs as high as an 'l'; a 't' stops clearly lower (its top
//      a tenth or more below the ascenders) while still above the small
//      letters, so a box of that height read 'f' is the 't' whose crossbar
//      made it look like one. Ascenders are measured on b d h k l only
//      (capitals stand lower than an 'f' in many faces), small letters on
//      a c e m n o r s u v w x z; cells with no box are left.
//   9. Capitals whose small forms differ in shape are read small in some
//      faces ("FOsteR"), so many that most letters of the word come out
//      small; their boxes still stand as tall as the capitals, where a
//      small letter without ascender stands a quarter lower or more. The
//      middle capital height leaves out J and Q, which reach below the line,
//      and needs two capitals or more: one box alone is too uncertain. A
//      card with a Chinese name is left out: its pinyin name is printed in
//      small letters, and there its boxes were seen standing as tall as
//      the capitals ("Xiao" read "XIAO").
void SettleLatinNameCase(RecognitionResult* result);

}  // namespace engine
