// A web line the first step read among the digits: a "Website:" line of
// small print whose letters the first pass took for digits is typed as a
// telephone number, and its second reading, made among the digits as well,
// holds more digits than any telephone number has. Such a line is read once
// more as a web line, and that reading stands when it spells a web address.
//
//   HoldsTooManyDigitsForPhone()  a number reading no telephone number is
#pragma once

#include <cstdint>

namespace engine {

// True when text (n units) holds more than 15 digits: no telephone number,
// its country code with it, is that long.
bool HoldsTooManyDigitsForPhone(const uint16_t* text, int n);

}  // namespace engine
