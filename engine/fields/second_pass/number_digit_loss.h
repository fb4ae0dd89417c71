// A number the first step read whole that its second reading shortens.
//
//   SecondReadingLosesDigits()   the second reading dropped digits of a clean first reading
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

}  // namespace engine
