// Address lines that open with a house number.
//
//     OpensWithStreetNumber()   digit groups, then a place word: no phone number
#pragma once

#include "engine/core/char_cell.h"

namespace engine {

// True when cells first .. end - 1 open with digit groups too short for a
// phone number, followed by a Latin word of three letters or more.
bool OpensWithStreetNumber(const CharCell* cells, int first, int end);

}  // namespace engine
