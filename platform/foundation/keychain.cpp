// The secure credential store.
//
//   Keychain::standard, setSecret, secret, remove, filePath
//
// Notes:
//  1. The file is read on every call, so the store follows a change of home
//     and never keeps secrets in memory longer than a call.
//  2. Writes go to a temporary file created 0600 and renamed over the old
//     one; the folder is forced to 0700 and the file to 0600 even when they
//     existed with wider modes.
//  3. A store that does not parse is treated as empty for reading, but is
//     not overwritten by a read.
#include "platform/foundation/keychain.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/app_home.h"
#include "platform/foundation/atomic_file.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/json.h"

namespace platform {

namespace {

std::filesystem::path StorePath() {
  std::filesystem::path dir = LibraryDirectory() / "Keychains";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  ::chmod(dir.c_str(), 0700);
  return dir / "items.json";
}

nlohmann::json ReadStore(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nlohmann::json::object();
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::optional<nlohmann::json> parsed = ParseJson(buffer.str());
  if (!parsed || !parsed->is_object()) return nlohmann::json::object();
  return *parsed;
}

bool WriteStore(const std::filesystem::path& path, const nlohmann::json& store) {
  std::string text = DumpJson(store);
  return WriteFileAtomically(path.string(), text.data(), text.size(), {.mode = 0600, .ownOnly = true});
}

}  // namespace

Keychain& Keychain::standard() {
  static Keychain* keychain = new Keychain();
  return *keychain;
}

bool Keychain::setSecret(const std::string& secret, const std::string& item) {
  std::lock_guard<std::mutex> lock(mu_);
  std::filesystem::path path = StorePath();
  nlohmann::json store = ReadStore(path);
  store[item] = secret;
  if (!WriteStore(path, store)) {
    DebugLog("keychain: cannot store item \"" + item + "\"");
    return false;
  }
  return true;
}

std::optional<std::string> Keychain::secret(const std::string& item) {
  std::lock_guard<std::mutex> lock(mu_);
  nlohmann::json store = ReadStore(StorePath());
  auto it = store.find(item);
  if (it == store.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool Keychain::remove(const std::string& item) {
  std::lock_guard<std::mutex> lock(mu_);
  std::filesystem::path path = StorePath();
  nlohmann::json store = ReadStore(path);
  if (store.erase(item) == 0) return true;
  return WriteStore(path, store);
}

std::string Keychain::filePath() {
  std::lock_guard<std::mutex> lock(mu_);
  return StorePath().string();
}

}  // namespace platform
