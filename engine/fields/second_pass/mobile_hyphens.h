// The hyphens of a Chinese mobile number printed in groups of 3-4-4.
//
//   RegroupMobileHyphens()   an eleven-digit mobile read with its hyphens
//                            lost, doubled or moved is grouped 3-4-4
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

}  // namespace engine
