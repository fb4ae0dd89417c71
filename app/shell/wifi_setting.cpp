/*
 * Keeps the upload switch as text in the standard user defaults; a missing key or a value that is
 * not a string reads as off.
 */
#include "app/shell/wifi_setting.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/user_defaults.h"

namespace app {

bool IsWifiOnlyUpload() {
  std::optional<nlohmann::json> value = platform::UserDefaults::standard().objectForKey(kWifiSettingKey);
  return value && value->is_string() && value->get<std::string>() == "1";
}

void SetWifiOnlyUpload(bool on) { platform::UserDefaults::standard().setString(on ? "1" : "0", kWifiSettingKey); }

}  // namespace app
