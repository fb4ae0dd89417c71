// The printed 3-4-4 shape of a Chinese mobile number.
//
//   RegroupMobileHyphens()   an eleven-digit mobile read with its hyphens
//                            lost, doubled or moved is grouped 3-4-4
//   RestoreMobileLeadingOne()  a mobile grouped 2-4-4 lost its leading 1
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place, over every mobile slot (code 6): a text of exactly eleven digits
// opening with 1, with one to three hyphens among them and nothing else, whose
// hyphens are not already after the third and seventh digits, is rewritten
// "ddd-dddd-dddd" ("138-12345678", "1381234-5678" and "138-12-34-5678" all
// become "138-1234-5678").
// Returns the slots changed (0 for a null record).
// Notes:
//  1. A Chinese mobile printed with hyphens is grouped 3-4-4; a hyphen the
//     reader drops (a short bar in a narrow gap) or adds (a gap read as a
//     bar) leaves the digits right and the grouping wrong.
//  2. A mobile printed without hyphens keeps its form: only a text that holds
//     a hyphen shows that the card grouped its digits.
//  3. Eleven digits opening with 1 is the whole domestic mobile; a number
//     with its country code or of another length is left alone.
int RegroupMobileHyphens(RecognitionResult* result);

// In place, over every mobile slot (code 6): a text of exactly the form
// "dd-dddd-dddd" whose first digit is 3 to 9 gets a '1' in front
// ("38-1234-5678" becomes "138-1234-5678").
// Returns the slots changed (0 for a null record).
// Notes:
//  1. A Chinese mobile opens with 1 and a second digit of 3 to 9, and is
//     printed 3-4-4 when grouped: a first group of two digits of that range
//     is the number with its 1 lost (a thin stem beside the label's colon
//     read as part of the label, or dropped as a speck).
//  2. Only the whole 2-4-4 shape is taken: a number of another shape may be a
//     landline typed as the mobile, and is left alone.
int RestoreMobileLeadingOne(RecognitionResult* result);

}  // namespace engine
