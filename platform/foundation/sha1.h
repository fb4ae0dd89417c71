// SHA-1 digests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The 20-byte digest of `data`.
std::array<uint8_t, 20> Sha1(std::string_view data);

// The digest as 40 lower-case hexadecimal digits.
std::string Sha1Hex(std::string_view data);

}  // namespace platform
