// LoginDefaults: who is logged in to the card service, kept as two keys of
// the standard user defaults, "username" (the login name) and "userid" (the
// numeric user id as text). Nothing else about a login is stored: no
// password, no token.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

inline constexpr const char* kLoginUserNameKey = "username";
inline constexpr const char* kLoginUserIdKey = "userid";

// The integer of a user id text: an optional "-" and 1 to 10 decimal digits
// (leading zeros allowed) whose value fits 32 bits; nullopt otherwise.
std::optional<std::int32_t> UserIdFromText(std::string_view text);

namespace LoginDefaults {

// The stored texts (nullopt when absent or not a text).
std::optional<std::string> userName();
std::optional<std::string> userIdText();

// The logged-in user's id: both keys present and "userid" a user id text;
// nullopt otherwise.
std::optional<std::int32_t> loggedInUserId();

// Stores "username", then "userid".
void store(const std::string& userName, const std::string& userIdText);

// Removes both keys.
void clear();

}  // namespace LoginDefaults
}  // namespace app
