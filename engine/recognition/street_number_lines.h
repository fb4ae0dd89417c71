// Address lines that open with a house number.
//
//     OpensWithStreetNumber()       digit groups, then a place word: no phone number
//     TextOpensWithStreetNumber()   the same on a line's text
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"

namespace engine {

// True when cells first .. end - 1 open with digit groups too short for a
// phone number, followed by a Latin word of three letters or more.
bool OpensWithStreetNumber(const CharCell* cells, int first, int end);

// The same on text t (n units): after any blanks a digit, digit groups joined
// by hyphens and blanks with fewer than seven digits in all, then a Latin
// word of three letters or more that is no extension word ("8 - 20 - 2
// Sample,", not "555-1234 Tel" nor "12-345 ext 6").
bool TextOpensWithStreetNumber(const uint16_t* t, int n);

}  // namespace engine
