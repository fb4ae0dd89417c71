// The engine's zero-terminated UTF-16 texts as the UTF-8 strings the kit and
// its callers hold.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// UTF-16 units up to a zero or `count` units as UTF-8; lone surrogates become
// U+FFFD. Empty for a null pointer or a non-positive count.
std::string Utf16ToUtf8(const uint16_t* units, int count);

}  // namespace kit
