// A number the first step read whole that its second reading shortens.
//
//   SecondReadingLosesDigits()   the second reading dropped digits of a clean first reading
//   SecondReadingMissesBrackets()  the second reading lost the area code's brackets a clean first reading holds
#pragma once

#include <cstdint>

namespace engine {

// Whether the second reading of a number line (second[0 .. secondLength))
// lost digits of a clean first reading (first[0 .. firstLength)).
// Notes:
//   1. A first reading made of digits and a number's marks alone (blanks,
//      '+', '-', '(', ')', '.', '/'), ten to fourteen digits, is read right
//      more often than not: in the brush and Song faces
//      the second reading's cuts run two digits into one ("3064" read
//      "3(8") and the number comes back short.
//   2. Digits the second reading drops from the front only (its digits
//      close the first reading's) were a label's, read as digits: that
//      reading stands.
//   3. Only a first reading that spells a whole mainland number (a mobile,
//      or a landline with its area code, its digits as many as the code
//      asks) is kept: a first reading with a digit too many ("023 1907
//      44504", a mark read as a 1) is what the second reading mends.
bool SecondReadingLosesDigits(const uint16_t* first, int firstLength, const uint16_t* second, int secondLength);

// Whether the second reading of an international number line
// (second[0 .. secondLength)) misread the brackets after the country code
// that its clean first reading (first[0 .. firstLength)) holds.
// Notes:
//   1. A first reading of digits and a number's marks alone, opened by '+',
//      holding a '(' and a ')' one to three digits apart ("+81(0)70...",
//      "+81(70)2885..."), read the brackets as brackets: the cells stood apart.
//   2. The second reading reads the bracketed group with the digits alone and
//      turns a bracket into a 1 or runs it into the digit beside it: its
//      digits differ from the first reading's by a 1 put in where a bracket
//      stood ("+81 017059...") or by one digit left out from the country
//      code's last to the group's ("+8 70-2885...") and match them
//      elsewhere. The first reading stands. A digit put in inside the group,
//      or one other than 1, is a digit the first reading took for a bracket
//      ("+1(45)..." for "+1 415..."): the second reading stands.
bool SecondReadingMissesBrackets(const uint16_t* first, int firstLength, const uint16_t* second, int secondLength);

}  // namespace engine
