// Address lines that close with a place's name and its post code.
//
//     EndsWithPlacePostCode()   a place word, then a post code: no phone number
#pragma once

#include "engine/core/char_cell.h"

namespace engine {

// True when cells first .. end - 1 open with a capital letter, hold four
// Latin letters or more before their last digits, no phone label opening
// them and no '+', ':' or '@', and close with a post code: five or six
// digits, or three digits, a hyphen and four digits ("Singapore 049315",
// "Sample City 289-1310").
bool EndsWithPlacePostCode(const CharCell* cells, int first, int end);

}  // namespace engine
