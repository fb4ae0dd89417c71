// A number's label misread as digits of the number: "Fax:" read "68p" or
// "78p" before "(029) 5905 3854", a Chinese label read "77".
//
//   DropMisreadNumberLabel()   cuts such a label off a number's text
#pragma once

#include <cstdint>

namespace engine {

// What DropMisreadNumberLabel found before the number.
enum class MisreadLabel : uint8_t {
  kNone,     // no misread label: the text is unchanged
  kDigits,   // digits only: cut off
  kFaxMark,  // digits and the 'p' the X of "Fax" reads as: cut off
};

// Cuts a misread label off the start of a number's text (before its marks
// are settled: spaces, brackets and 'p' as read).
//   text, length   the number's text, changed in place (zero-terminated when
//                  shortened)
// Returns what was cut off.
// Notes:
//   1. A number whose label the first step could not read is read again as
//      a number, and the label's letters come out as digits: one to three
//      digits, perhaps a 'p' (the X of "Fax"), then a blank. When the rest
//      is a whole number with its area code (it opens with a 0, perhaps in
//      brackets, and holds 9 to 12 digits), no number of the card starts
//      with such a group: it is the label, and it goes.
//   2. A group run on into the number with no blank, a rest opening with
//      another digit than 0 (a country code such as "86 10 ...", or a
//      mobile number's groups "138 1234 5678") or a rest too short for a
//      whole number stay.
//   3. A group holding a '_' ("0_1422" for "Phone:"), a mark no number
//      holds, is a label's whatever its digits: up to six digits go with it.
MisreadLabel DropMisreadNumberLabel(uint16_t* text, int* length);

}  // namespace engine
