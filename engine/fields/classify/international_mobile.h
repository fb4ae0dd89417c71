// Mobile numbers told by their digits in international form: the countries
// whose mobile numbers have national prefixes of their own.
//
//   HoldsInternationalMobileNumber()   "+81 90 ...", "+84 (0)912 ...": a mobile
//   HoldsJapaneseMobileNumber()        "090-1234-5678": a mobile in national form
//   HoldsMainlandMobileNumber()        "139 1234 5678", "+86 139...": a mainland Chinese mobile
//   HoldsVietnameseMobileNumber()      "0912.345.678": a Vietnamese mobile in national form
//   TypeInternationalMobiles()         telephone and fax slots that hold one become mobiles
//   TypeVietnameseMobiles()            the same for a Vietnamese mobile in national form
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether a number text in international form is a mobile number.
//   t, n   the text: '+', the country code, the national number; blanks,
//          '-', '.' and brackets may stand between the digits
// Returns true for Japan (70, 80 or 90, ten national digits), Korea (10, ten
// digits), Vietnam (9, nine digits) and Singapore (8 or 9, eight digits).
// Notes:
//   1. Mobile numbers of these countries open with prefixes no fixed line
//      has, so the digits alone tell a mobile whose label was lost or read
//      as a telephone's.
//   2. The trunk 0 some cards keep after the country code ("+81 (0)90",
//      "+84 (0)912") is passed over for the countries that dial one
//      (Japan, Korea, Vietnam).
//   3. Vietnam's newer mobile ranges (3, 5, 7, 8) were area codes of its
//      fixed lines before the renumbering, and cards still print them
//      ("+84 8 1234 5678" was a fixed line): only 9, a mobile in both
//      schemes, tells.
bool HoldsInternationalMobileNumber(const uint16_t* t, int n);

// Whether a number text in national form is a Japanese mobile number.
//   t, n   the text: digits with blanks, '-', '.' and brackets between
// Returns true for eleven digits opening 070, 080 or 090 when no mark parts
// the first four digits from the rest.
// Notes:
//   1. No Japanese fixed line has eleven digits; the mobile prefixes are
//      those of the international form after the trunk 0.
//   2. A few Chinese area codes open 070 and 090 (0701, 0901 to 0909) and
//      their numbers have eleven digits too, but they are printed parted
//      after the area code ("0903-1234567"): such a text is not taken.
bool HoldsJapaneseMobileNumber(const uint16_t* t, int n);

// Whether a number text in national form may be a Vietnamese mobile number.
//   t, n   the text: digits with blanks, '-', '.' and brackets between
// Returns true for ten digits opening 09 ("0912.345.678", "0903-358-716").
// Notes:
//   1. Vietnam's fixed lines in national form have eleven digits (an area
//      code 02x or 02xx), so ten digits opening 09 are a mobile there; but a
//      few Japanese area codes open 09 too, and the marks between the groups
//      are gone by the time the slots are typed: the card tells which
//      (TypeVietnameseMobiles).
bool HoldsVietnameseMobileNumber(const uint16_t* t, int n);

// Whether a number text is a Vietnamese number: "+84" first, or eleven
// digits opening 02 (a fixed line in national form; Japan's numbers opening
// 02 have ten digits).
bool HoldsVietnameseFixedLine(const uint16_t* t, int n);

// Whether a number text holds exactly a mainland Chinese mobile number: 11
// digits opening 1 and then 3 to 9, hyphens and blanks between the groups
// allowed, after an optional country code 86 (with or without '+').
// Notes:
//   1. No fixed line opens so: a mainland number opens with its area
//      code's 0, and a local number never with 1.
bool HoldsMainlandMobileNumber(const uint16_t* t, int n);

// In place: every telephone slot (code 3), and every fax slot (code 5) not
// read after a fax label, whose text holds an international mobile number
// (HoldsInternationalMobileNumber), a Japanese one in national form
// (HoldsJapaneseMobileNumber) or a mainland Chinese one
// (HoldsMainlandMobileNumber) becomes the mobile (code 6). A null record
// is ignored.
// Notes:
//   1. A mobile whose label was lost (a pictogram before it, "Mob." misread)
//      was left a telephone: the card's mobile was missing, and with three
//      telephones the second telephone was not taken for the fax either
//      (TypeSecondLandlineAsFax), so it goes before that rule.
//   2. It runs on the second reading's text, which may differ from the first
//      step's (where the same test types labelled numbers): a mobile whose
//      label and digits the first step read as a telephone's ("Moblle.189...")
//      and the second reading read right is typed by its digits now.
//   3. A mainland mobile after a '+' is one only after +86: "+1 415 ..." of
//      a North American number holds eleven digits opening 14 too.
void TypeInternationalMobiles(RecognitionResult* result);

// In place: on a card with a Vietnamese number (HoldsVietnameseFixedLine),
// every telephone slot (code 3), and every fax slot (code 5) not read after
// a fax label, whose text holds a Vietnamese mobile number in national form
// (HoldsVietnameseMobileNumber) becomes the mobile (code 6). A null record
// is ignored.
// Notes:
//   1. Unlabelled, or its label misread, such a mobile was typed a telephone
//      and the card's mobile was lost.
//   2. Only a card whose numbers are Vietnamese is taken: a Japanese fixed
//      line of a 09 area code has ten digits too.
void TypeVietnameseMobiles(RecognitionResult* result);

}  // namespace engine
