// A telephone number after a short label the first pass took for a web or
// e-mail address's ("W: 81 70 1234 5678", the wide M of "M:" or "MOB" read
// as a W).
//
//   NumberAfterWebLabel()   the word's value is a number alone
#pragma once

#include <cstdint>

namespace engine {

// Whether text[from .. end) is a short Latin label closed by a ':' and then a
// telephone number alone.
// Notes:
//   1. The label holds one to three Latin letters (marks and blanks aside)
//      and no digit, and a ':' closes it; a longer label ("Web:", "Email:")
//      is read right and stays an address's.
//   2. After the ':' stand seven digits or more, with nothing but blanks and
//      the marks + - . ( ) among them: no web or e-mail address is digits
//      alone, and written as one the number was lost (its letters kept,
//      nothing was left).
bool NumberAfterWebLabel(const uint16_t* text, int from, int end);

}  // namespace engine
