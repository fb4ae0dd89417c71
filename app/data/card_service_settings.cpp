// Where the card service and the release manifest are reached.
#include "app/data/card_service_settings.h"

#include <optional>

#include "platform/foundation/user_defaults.h"

namespace app {
namespace {

std::string Setting(const char* key, const char* fallback) {
  std::optional<std::string> value = platform::UserDefaults::standard().stringForKey(key);
  if (value && !value->empty()) return *value;
  return fallback;
}

}  // namespace

std::string CardServiceBaseURL() { return Setting(kCardServiceBaseURLKey, kDefaultCardServiceBaseURL); }

std::string UpdateManifestURL() { return Setting(kUpdateManifestURLKey, kDefaultUpdateManifestURL); }

}  // namespace app
