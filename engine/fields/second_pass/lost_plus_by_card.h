// The '+' before a country code, lost in the reading, restored from the
// card's other numbers.
//
//   CountryCodeLength()       how many leading digits of an international number are its country code
//   RestorePlusByCardCodes()  a number opening with the code another number on the card carries after '+'
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The length of the country code that opens digits d[0 .. n) of a number in
// international form: 1 (North America "1", Russia "7"), 2 ("44", "65",
// "81", "86", ...) or 3 ("852", "971", ...); 0 when n < 3 or d opens with 0.
// Notes:
//   1. Calling codes are prefix-free and their length follows from their
//      first two digits: each zone (the first digit) holds a set of
//      two-digit codes, every other pair of its digits opens a
//      three-digit code.
int CountryCodeLength(const char* d, int n);

// In place, over every phone slot (codes 3 to 6): a text of digits with
// blanks, '-', '.' or brackets between them, no '+', whose digits open with
// the country code (two or three digits) of another phone slot that opens
// with '+', and number as many as that slot's, gets a '+' in front
// ("65 6703 4772" beside "+65 6703 2732" becomes "+65 6703 4772").
// Returns the slots changed (0 for a null record).
// Notes:
//   1. The '+' is small and thin: read as a speck beside the label, or as
//      a blank, it goes and the code reads as the number's first digits.
//      A card prints its numbers of one country alike, so another number
//      carrying '+' and the same code, of the same length, tells.
//   2. A text whose first group (up to a blank, '-' or '.') is not the code
//      alone is left: a local number may open with the code's digits.
//   3. A code of one digit is not taken: "1" opens every domestic Chinese
//      mobile, and a lone digit is what a label's letter reads as.
//   4. It runs before the mobile's lost 1 is restored
//      (RestoreMobileLeadingOne): "65 9165 0135" is a number of that
//      code, no Chinese mobile "165-9165-0135".
int RestorePlusByCardCodes(RecognitionResult* result);

}  // namespace engine
