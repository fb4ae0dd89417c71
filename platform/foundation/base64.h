// Base64 with the standard alphabet and "=" padding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string Base64Encode(const uint8_t* data, size_t size);
std::string Base64Encode(const std::vector<uint8_t>& data);
std::string Base64Encode(std::string_view text);

// Decodes Base64 text; whitespace (line breaks of wrapped text) is skipped.
// nullopt for any other character outside the alphabet, bad padding or a
// length that is not a whole number of groups.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
