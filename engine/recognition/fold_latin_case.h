// Case folding of single Latin code units.
//
//   FoldLatinCase()   lower-case form of an upper-case Latin letter
#pragma once

#include <cstdint>

namespace engine {

// "A".."Z" and U+00C0..U+00DD give code + 0x20; U+011E, U+0130, U+0152,
// U+015E, U+0160 and U+017D give code + 1; every other code is returned as is.
uint16_t FoldLatinCase(uint16_t code);

}  // namespace engine
