// Where the card service and the release manifest are reached.
#include "app/data/card_service_settings.h"

#include <cctype>
#include <optional>

#include "platform/user_defaults.h"

namespace app {
namespace {

std::string Setting(const char* key, const char* fallback) {
  std::optional<std::string> value = platform::UserDefaults::standard().stringForKey(key);
  if (value && !value->empty()) return *value;
  return fallback;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string CardServiceBaseURL() { return Setting(kCardServiceBaseURLKey, kDefaultCardServiceBaseURL); }

std::string UpdateManifestURL() { return Setting(kUpdateManifestURLKey, kDefaultUpdateManifestURL); }

bool IsProtectedAddress(const std::string& url) {
  std::string lower = Lower(url);
  if (lower.rfind("https://", 0) == 0) return true;
  if (lower.rfind("http://", 0) != 0) return false;
  std::string rest = lower.substr(7);
  size_t end = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, end);
  if (authority.find('@') != std::string::npos) return false;
  std::string host;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(1, close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

}  // namespace app
