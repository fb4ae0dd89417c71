// The '+' before a country code, lost in the reading, restored from the
// card's other numbers.
//
//   CountryCodeLength()       how many leading digits of an international number are its country code
//   RestorePlusByCardCodes()  a number opening with the code another number on the card carries after '+',
//                             read without that code, or after digits read for its label
//   RestorePlusOfCodeOneRunIn()  a North American number that lost its '+' and the blank after its 1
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
// ("65 6703 4772" beside "+65 6703 2732" becomes "+65 6703 4772"). A text
// of that slot's own digits but the last four, nine digits or more, gets
// its '+' and code in front (note 5); one run of digits, one or two more
// than that slot's, the code after them, gets the '+' in place of those
// digits (note 6); a mobile of code 81 without its code gets "+81" (note 7);
// a code run into the first group on that slot's exchange, or a mobile of
// code 81 with its code, gets the '+' (notes 8 and 9).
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
//   5. The '+' and the code may go together, cut off as a speck and a label
//      ("28 5551 3344" under "+84 28 5551 7766"). A card sets its fax on its
//      telephone's exchange, so the same digits but the last four tell; a
//      local number of a country whose numbers carry no area code's 0 is
//      shorter than nine digits ("6703 4772" beside "+65 6703 2732") and
//      stays, and elsewhere the local form keeps its 0 and is longer.
//   6. A label, or the '+' itself, read as one or two digits run into the
//      number ("74" for "Tel..": "7481455598765" beside "+81355512345") puts
//      them before the code; two digits more than a number of the card's
//      code with the code right after them tell.
//   7. A mobile of code 81 has ten digits after the code, opening 70, 80
//      or 90, and keeps a 0 in front when written without the code: ten
//      digits opening so, with no 0 before them, on a card whose other
//      numbers carry "+81", are such a mobile whose '+' and code went
//      together ("80 1234-5678" gets "+81" in front).
//   8. The '+' and the blank after the code may go together, the code run
//      into the number's first group ("656703-4772" beside "+65-6703-2270"):
//      as many digits as a '+' number of the card, nine or more, the same
//      but the last four, and a first group of the code and four digits or
//      more, get the '+' back. A shorter first group is left (note 2).
//   9. Twelve digits "81" then 70, 80 or 90, without '+', are a mobile of
//      code 81 written with its code ("8190-1234-5678"): in national form
//      such a mobile keeps its 0 and has eleven digits. They get the '+'.
int RestorePlusByCardCodes(RecognitionResult* result);

// In place, over every phone slot (codes 3 to 6) of a card without Chinese
// text (the caller's part): a text of exactly the form "1ddd-ddd-dddd" whose
// second digit is 2 to 9 gets a '+' in front ("1650-555-0142" becomes
// "+1650-555-0142"). Returns the slots changed (0 for a null record).
// Notes:
//   1. "+1 (650) 555-0142" in the engine's number form is "+1650-555-0142":
//      the code run into the area code, its bracket out and the closing one
//      a hyphen. With its '+' lost (read as, or behind, the pictogram before
//      it, or as a speck) and no other number of the card carrying code 1
//      after a '+', RestorePlusByCardCodes cannot tell, and the eleven
//      digits opening with 1 were regrouped as a Chinese mobile
//      ("165-0555-0142").
//   2. A Chinese mobile is grouped 3-4-4, or 3-8 and 7-4 with a hyphen
//      lost; the 4-3-4 shape needs a hyphen both lost and put in. A North
//      American area code opens with 2 to 9.
//   3. Before the mobiles' hyphens are regrouped (RegroupMobileHyphens).
int RestorePlusOfCodeOneRunIn(RecognitionResult* result);

}  // namespace engine
