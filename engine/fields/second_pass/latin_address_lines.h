// A Latin address printed over two or three lines.
//
//   ReadsAsAddressLine()      whether a line's text reads as a line of an address
//   SetJustAbove()            whether one line's box stands directly above another's
//   SetAboveWithin()          the same with the blank allowed between them given
//   TypeLatinAddressByLines() two address lines one under the other as the
//                             address of a card without one
//   JoinLatinAddressLines()   the Latin note lines just above (and one just
//                             below) a Latin address that read as address
//                             lines join it
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether text t (n units) reads as a line of a Latin address: no Chinese,
// no '@', no ':' closing it, a digit, two words or more, and at least as many
// letters as digits or a house number opening it (TextOpensWithStreetNumber:
// "8-20-2 Sample,") ("Nha Trang 660000, Vietnam", not "0332491777", "Tel
// 555-1234" nor "Branch Office 2:").
bool ReadsAsAddressLine(const uint16_t* t, int n);

// Whether box up stands directly above box down (rows count upward): the
// blank between them at most the smaller height, a fifth of it
// overlapping allowed, and their columns shared over half the narrower one.
bool SetJustAbove(const SlotRect& up, const SlotRect& down);

// As SetJustAbove, the blank between them at most blankTenths tenths of the
// smaller height (SetJustAbove allows 10).
bool SetAboveWithin(const SlotRect& up, const SlotRect& down, int blankTenths);

// In place on the record's slots: when no slot is an address (code 11 with
// text), the topmost note (code 13) that ReadsAsAddressLine with six
// letters or more, with a note set just below it (SetJustAbove) that does
// too, becomes the address. The page's rows count upward. A null record is
// ignored.
void TypeLatinAddressByLines(RecognitionResult* result);

// In place on the record's slots: a note (code 13) without Chinese set
// directly above a Latin address slot (code 11), overlapping it across the
// card, that holds a digit, two words or more, no '@' and no closing ':'
// and is not mostly digits, is the address's line before: the address becomes
// "<note>, <address>" (a note ending in ',' gives no second comma) in the
// note's slot, which takes code 11, and the address slot is emptied. At most
// two lines are joined above one address. Before them, one such note set
// directly below the address joins after it ("<address>, <note>") and its
// slot is emptied, and while the address holds no post code
// (ReadsAsPostCodeLine) one more below that joins the same way; without
// one, a note a line's room below (a blank of over half and at most 2.6
// line heights) that ReadsAsPostCodeLine does. A line read as one word of
// four letters or more joins the same ways when it opens with a house
// number or holds a "NNN-NNNN" post code ("153-2187.Japan"). A note set
// directly below that has no digit, two words or more and closes with a
// country's name (ClosesWithCountryWord) joins after an address that does
// not close with one yet ("Sample City, Vietnam"). A company slot (code 10)
// above the address that reads as an address line joins as a note does
// while another company slot holds the company's name. A line closing with
// a '.' whose box reaches below the baseline of the word before it (a
// comma's tail) has the '.' read as the joining comma. A null record is
// ignored.
void JoinLatinAddressLines(RecognitionResult* result);

}  // namespace engine
