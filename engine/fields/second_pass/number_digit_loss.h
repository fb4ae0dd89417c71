// A number the first step read whole that its second reading shortens.
//
//   SecondReadingLosesDigits()   the second reading dropped digits of a clean first reading
//   SecondReadingMissesBrackets()  the second reading lost the area code's brackets a clean first reading holds
//   WholeNumberDigits()          how many digits a number opening with given digits has
//   SecondReadingBreaksNumberShape()  the second reading has a digit too many or too few where the first has none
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

// How many digits a whole number opening with digits[0 .. count) has, by
// the plan of its country, or 0 when its opening does not tell.
// Notes:
//   1. international is true for a number written with its '+': its
//      country code opens it. Code 1: eleven digits; 65: ten; 81: eleven,
//      or twelve for a mobile (70, 80 or 90 after the code); 84: twelve for
//      a landline (2 after the code), eleven for a mobile. A 0 written after
//      the code ("+81 (0)3 ...") is one digit more. Other codes tell
//      nothing.
//   2. A number without its '+' opening with one 0 and a 3 to 6 is a
//      landline of ten digits. Other domestic openings tell nothing: a 02,
//      07, 08 or 09 opens numbers of ten and of eleven digits by the
//      country, and a number without a 0 may be a local one of eight.
int WholeNumberDigits(const char* digits, int count, bool international);

// Whether the second reading of a number line (second[0 .. secondLength))
// has a digit too many or too few for its number's plan (WholeNumberDigits)
// where the clean first reading (first[0 .. firstLength)) has as many as
// its plan asks. Numbers without their '+' are judged only when domestic
// is true: not on a Chinese card, whose landlines open with 03 to 06 too
// and have eleven or twelve digits.
// Notes:
//   1. The first reading must be digits and a number's marks alone ('+'
//      only in front).
//   2. At small print the second reading's cuts split a wide digit in two
//      ("0" read "01") or run two narrow ones into one ("21" read "1"), and
//      the number comes back a digit off; the first step, reading the same
//      cells as it found them, kept the count. Where the second reading's
//      count fits its plan too, it stands: it mends the first reading's
//      misread digits far more often than it breaks right ones.
bool SecondReadingBreaksNumberShape(const uint16_t* first, int firstLength, const uint16_t* second, int secondLength,
                                    bool domestic);

}  // namespace engine
