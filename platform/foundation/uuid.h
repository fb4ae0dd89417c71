// Universally unique identifiers.
#pragma once

#include <string>

namespace platform {

// A new random identifier in its usual text form: 36 characters, five
// groups of hexadecimal digits joined by hyphens, upper case (as the
// platform writes them). Lower-case it where a caller wants lower case.
std::string NewUuidString();

// The same in lower case.
std::string NewLowerUuidString();

}  // namespace platform
