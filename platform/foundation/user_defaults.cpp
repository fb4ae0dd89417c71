// User defaults kept as a JSON object under the application's home.
//
//   UserDefaults::standard, objectForKey and the typed getters
//   UserDefaults::setObject and the typed setters, removeObjectForKey
//   UserDefaults::registerDefaults, synchronize, reload
//
// Notes:
//  1. The file is written to a temporary name and renamed over the old one,
//     so a crash mid-write never leaves a torn file.
//  2. An unreadable or corrupt file reads as empty defaults (and is logged),
//     never as a failure of the caller.
//  3. The values are reloaded whenever the home's file path differs from the
//     one they were read from.
#include "platform/foundation/user_defaults.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/app_home.h"
#include "platform/foundation/atomic_file.h"
#include "platform/foundation/json.h"

namespace platform {

namespace {

// Keeps two JSON objects in memory, stored values and registered defaults, and answers typed
// lookups from the stored one first. A getter takes the mutex, makes sure the current home's file
// is loaded, and converts what it finds; a setter changes the stored object under the same lock
// and then rewrites the whole file. Methods ending in Locked expect their caller to hold the mutex
// and must not take it. Loading has to come before writing, since it sets both the path and the
// values written.
std::string DefaultsPath() {
  std::filesystem::path dir = LibraryDirectory() / "Preferences";
  std::error_code ec;
  // With the error code overload a folder that cannot be made does not throw here.
  std::filesystem::create_directories(dir, ec);
  return (dir / "defaults.json").string();
}

// Empty items are skipped but spaces are kept: "zh,,en" gives ["zh","en"], and "," falls back to
// ["en"].
nlohmann::json LanguagesFromEnvironment() {
  nlohmann::json list = nlohmann::json::array();
  const char* env = std::getenv("CARD_LANGUAGES");
  if (env && *env) {
    std::stringstream in(env);
    std::string item;
    while (std::getline(in, item, ',')) {
      if (!item.empty()) list.push_back(item);
    }
  }
  if (list.empty()) list.push_back("en");
  return list;
}

}  // namespace

struct UserDefaults::Store {
  nlohmann::json values = nlohmann::json::object();
  nlohmann::json registered = nlohmann::json::object();
};

UserDefaults::UserDefaults() : store_(std::make_unique<Store>()) {
  store_->registered["AppleLanguages"] = LanguagesFromEnvironment();
}

UserDefaults::~UserDefaults() = default;

// The object is never deleted, so it stays usable while other statics are destroyed at exit.
UserDefaults& UserDefaults::standard() {
  static UserDefaults* defaults = new UserDefaults();
  return *defaults;
}

void UserDefaults::EnsureLoadedLocked() {
  std::string path = DefaultsPath();
  if (loaded_ && path == loaded_path_) return;
  // Set before reading, so a missing or corrupt file is not read again on each access. The old
  // values are cleared as well, so none carry over from another home.
  loaded_ = true;
  loaded_path_ = path;
  store_->values = nlohmann::json::object();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::optional<nlohmann::json> parsed = ParseJson(buffer.str());
  if (parsed && parsed->is_object()) store_->values = std::move(*parsed);
}

// Writes to the path of the last load, so EnsureLoadedLocked must have run first under the same
// lock.
bool UserDefaults::WriteLocked() {
  const std::string text = DumpJson(store_->values, 1);
  return WriteFileAtomically(loaded_path_, text.data(), text.size(), {.mode = 0600});
}

// The pointer leads into the store and is good only while the mutex is held and the values are
// unchanged; callers copy what they need before unlocking.
const nlohmann::json* UserDefaults::FindLocked(const std::string& key) {
  EnsureLoadedLocked();
  auto it = store_->values.find(key);
  if (it != store_->values.end()) return &*it;
  auto reg = store_->registered.find(key);
  if (reg != store_->registered.end()) return &*reg;
  return nullptr;
}

// Loads first because the whole object is written back: otherwise the file's other keys would be
// lost.
void UserDefaults::SetLocked(const std::string& key, nlohmann::json value) {
  EnsureLoadedLocked();
  if (value.is_null()) {
    store_->values.erase(key);
  } else {
    store_->values[key] = std::move(value);
  }
  WriteLocked();
}

std::optional<nlohmann::json> UserDefaults::objectForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  const nlohmann::json* v = FindLocked(key);
  if (!v) return std::nullopt;
  return *v;
}

bool UserDefaults::hasKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  return FindLocked(key) != nullptr;
}

// Booleans, lists and objects are not turned into text.
std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  const nlohmann::json* v = FindLocked(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number()) return DumpJson(*v);
  return std::nullopt;
}

int64_t UserDefaults::integerForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  const nlohmann::json* v = FindLocked(key);
  if (!v) return 0;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_number_unsigned()) return static_cast<int64_t>(v->get<uint64_t>());
  if (v->is_number_float()) {
    double d = v->get<double>();
    // Converting a double outside the int64_t range is undefined, so 1e19 answers 0. The negated
    // test also catches NaN; 3.9 becomes 3 and -3.9 becomes -3.
    if (!(d > -9.2e18 && d < 9.2e18)) return 0;
    return static_cast<int64_t>(d);
  }
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  // Reads the leading number: "12abc" gives 12 and "abc" gives 0.
  if (v->is_string()) return std::strtoll(v->get_ref<const std::string&>().c_str(), nullptr, 10);
  return 0;
}

double UserDefaults::doubleForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  const nlohmann::json* v = FindLocked(key);
  if (!v) return 0;
  if (v->is_number()) return v->get<double>();
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  if (v->is_string()) return std::strtod(v->get_ref<const std::string&>().c_str(), nullptr);
  return 0;
}

// Narrower than integerForKey: fractions, booleans and texts answer 0.
uint64_t UserDefaults::unsignedForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  const nlohmann::json* v = FindLocked(key);
  if (!v) return 0;
  if (v->is_number_unsigned()) return v->get<uint64_t>();
  // nlohmann's is_number_integer is true for unsigned values too; those were answered above, so
  // only signed ones get here.
  if (v->is_number_integer()) return static_cast<uint64_t>(v->get<int64_t>());
  return 0;
}

bool UserDefaults::boolForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  const nlohmann::json* v = FindLocked(key);
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    // tolower needs a value in unsigned char range; a negative char would be undefined.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only these texts are true: the text "2" is false, though the number 2 is true.
    return s == "yes" || s == "true" || s == "1";
  }
  return false;
}

std::optional<nlohmann::json> UserDefaults::arrayForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  const nlohmann::json* v = FindLocked(key);
  if (!v || !v->is_array()) return std::nullopt;
  return *v;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(const std::string& key) {
  // arrayForKey takes the mutex itself, and std::mutex is not recursive, so this method must not
  // lock it.
  std::optional<nlohmann::json> list = arrayForKey(key);
  if (!list) return std::nullopt;
  std::vector<std::string> out;
  for (const nlohmann::json& e : *list) {
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

void UserDefaults::setObject(const nlohmann::json& value, const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  SetLocked(key, value);
}
// The typed setters convert to JSON and leave locking to setObject.
void UserDefaults::setString(const std::string& value, const std::string& key) { setObject(value, key); }
void UserDefaults::setInteger(int64_t value, const std::string& key) { setObject(value, key); }
void UserDefaults::setUnsigned(uint64_t value, const std::string& key) { setObject(value, key); }
void UserDefaults::setDouble(double value, const std::string& key) { setObject(value, key); }
void UserDefaults::setBool(bool value, const std::string& key) { setObject(value, key); }
void UserDefaults::setArray(const nlohmann::json& value, const std::string& key) {
  // A null is ignored here too, so unlike setObject this cannot remove a key.
  if (!value.is_array()) return;
  setObject(value, key);
}
void UserDefaults::setStringArray(const std::vector<std::string>& value, const std::string& key) {
  setObject(nlohmann::json(value), key);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  // The null makes SetLocked erase the stored value; a registered default for the key then answers
  // again.
  SetLocked(key, nullptr);
}

void UserDefaults::registerDefaults(const nlohmann::json& values) {
  if (!values.is_object()) return;
  std::lock_guard<std::mutex> lock(mu_);
  // Merges by top-level key: a key registered earlier, "AppleLanguages" included, has its value
  // replaced whole.
  for (auto it = values.begin(); it != values.end(); ++it) store_->registered[it.key()] = it.value();
}

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mu_);
  // After reload() this reads the file again, so what is written back is the file's content, not
  // the forgotten values.
  EnsureLoadedLocked();
  return WriteLocked();
}

void UserDefaults::reload() {
  std::lock_guard<std::mutex> lock(mu_);
  // Only the flag changes; the next access replaces the stored values, while registered defaults
  // stay.
  loaded_ = false;
}

std::string UserDefaults::filePath() {
  std::lock_guard<std::mutex> lock(mu_);
  // Loading brings loaded_path_ up to date with the current home.
  EnsureLoadedLocked();
  return loaded_path_;
}

}  // namespace platform
