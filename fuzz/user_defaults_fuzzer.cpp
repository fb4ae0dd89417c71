// The user-defaults file: whatever lies in Home/Library/Preferences/
// defaults.json is read on the next access after a reload, every getter is
// asked for every stored key and a few fixed ones, and a change is written
// back through the file and read again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/json.h"
#include "platform/foundation/user_defaults.h"

namespace {

void AskEveryGetter(platform::UserDefaults& d, const std::string& key) {
  d.objectForKey(key);
  d.hasKey(key);
  d.stringForKey(key);
  d.integerForKey(key);
  d.doubleForKey(key);
  d.unsignedForKey(key);
  d.boolForKey(key);
  d.arrayForKey(key);
  d.stringArrayForKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHomeDirectory(fuzz::MakeScratchFolder("user_defaults_fuzz"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  const std::string path = defaults.filePath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  defaults.reload();

  std::vector<std::string> keys = {"AppleLanguages", "", "LoginName", "UserID", "missing"};
  if (std::optional<nlohmann::json> stored = platform::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
      stored && stored->is_object()) {
    for (auto it = stored->begin(); it != stored->end(); ++it) keys.push_back(it.key());
  }
  for (const std::string& key : keys) AskEveryGetter(defaults, key);

  // A write goes through the file: every value read before must read the same after.
  std::vector<nlohmann::json> before;
  for (const std::string& key : keys) before.push_back(defaults.objectForKey(key).value_or(nullptr));
  defaults.setString("fuzz", "fuzz.written");
  defaults.reload();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == "fuzz.written") continue;
    if (defaults.objectForKey(keys[i]).value_or(nullptr) != before[i]) std::abort();
  }
  if (defaults.stringForKey("fuzz.written") != "fuzz") std::abort();
  return 0;
}
