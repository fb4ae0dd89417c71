/*
 * Reads and writes the login texts in the user defaults and turns the id text into a number. The
 * reads go through StoredText, which passes strings only, and loggedInUserId then applies
 * UserIdFromText. A stored id that is no valid number thus counts as not logged in, though
 * userIdText still returns it.
 */
#include "app/shell/login_defaults.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/foundation/user_defaults.h"

namespace app {

std::optional<std::int32_t> UserIdFromText(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Checked after the sign is cut off, so a lone "-" is refused. Ten digits reach at most
  // 9999999999, which cannot overflow the 64-bit sum.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  // Ten digits can still exceed 32 bits: "2147483648" is refused, while "-2147483648" is the
  // lowest id accepted.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

namespace LoginDefaults {
namespace {

// Only text values count: a number or a list stored under a login key by
// something else is not a login.
std::optional<std::string> StoredText(const char* key) {
  std::optional<nlohmann::json> value = platform::UserDefaults::standard().objectForKey(key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

std::optional<std::string> userName() { return StoredText(kLoginUserNameKey); }

std::optional<std::string> userIdText() { return StoredText(kLoginUserIdKey); }

std::optional<std::int32_t> loggedInUserId() {
  std::optional<std::string> name = userName();
  std::optional<std::string> id = userIdText();
  if (!name || !id) return std::nullopt;
  return UserIdFromText(*id);
}

void store(const std::string& name, const std::string& idText) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString(name, kLoginUserNameKey);
  defaults.setString(idText, kLoginUserIdKey);
}

void clear() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.removeObjectForKey(kLoginUserNameKey);
  defaults.removeObjectForKey(kLoginUserIdKey);
}

}  // namespace LoginDefaults
}  // namespace app
