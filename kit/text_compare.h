// Text comparisons the kit's helpers share: case-insensitive equality and
// prefix tests, and lengths counted as the platform's strings count them
// (UTF-16 units).
#pragma once

#include <cstddef>
#include <string>

namespace kit {

// The two texts are equal when both are case-folded.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

// `text` begins with `prefix`, ignoring case; NO when the text is shorter.
bool HasPrefixIgnoringCase(const std::string& text, const std::string& prefix);

// The number of UTF-16 units of a UTF-8 text.
size_t Utf16Length(const std::string& text);

}  // namespace kit
