// Where the card service and the release manifest are reached. Both addresses
// are settings kept in the user defaults; without a stored value the built-in
// defaults answer.
#pragma once

#include <string>

namespace app {

// User-defaults keys of the two addresses.
inline constexpr const char* kCardServiceBaseURLKey = "CardServiceBaseURL";
inline constexpr const char* kUpdateManifestURLKey = "UpdateManifestURL";

// Built-in defaults: plain HTTP on port 8004 with the service's path, and the
// manifest over HTTPS.
inline constexpr const char* kDefaultCardServiceBaseURL =
    "http://127.0.0.1:8004/CardServiceJaxrs/token/";
inline constexpr const char* kDefaultUpdateManifestURL =
    "https://127.0.0.1/cardcapture/manifest.plist";

// The card service's base address; a request's address is it followed by the
// method name.
std::string CardServiceBaseURL();

// The release manifest's address (also used in the install link).
std::string UpdateManifestURL();

}  // namespace app
