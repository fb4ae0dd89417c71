// The "wifi" user default: whether local cards may be uploaded only over
// Wi-Fi. The settings screen writes "1" or "0"; the key is absent until the
// switch is first moved, which counts as "0".
#pragma once

namespace app {

inline constexpr const char* kWifiSettingKey = "wifi";

// True exactly when "wifi" holds the text "1".
bool IsWifiOnlyUpload();

// Stores "1" or "0".
void SetWifiOnlyUpload(bool on);

}  // namespace app
