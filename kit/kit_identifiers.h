// Digests, identifiers and colours of the kit.
//
// Class operations of `globalFunction` (a namespace here).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/bitmap_context.h"

namespace kit::globalFunction {

// The SHA-1 of the text's UTF-8 bytes as 40 lower-case hexadecimal digits;
// nullopt for an empty text.
std::optional<std::string> getSha1(const std::string& text);

// A new identifier in its usual text form, lower case (36 characters).
std::string getUUID();

// The colour of a packed RRGGBBAA value, each byte divided by 255.
platform::Color colorWithHex(uint32_t rgba);
// The same from four bytes.
platform::Color colorWithHexRed(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

}  // namespace kit::globalFunction
