// User defaults: typed values by key, kept as one JSON object in
// Home/Library/Preferences/defaults.json (mode 0600).
//
// Every change is written through to the file at once, so values survive a
// restart even without synchronize(). When the home folder changes the values
// are reloaded from the new home on the next access.
//
// Registered defaults answer for keys that hold no value and are never
// written. "AppleLanguages" is registered as the list from the environment
// variable CARD_LANGUAGES (comma-separated), else ["en"]; a test or the user
// seeds it with setArray.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class UserDefaults {
 public:
  // The process's standard user defaults.
  static UserDefaults& standard();

  // The stored value, else the registered default, else nullopt.
  std::optional<nlohmann::json> objectForKey(const std::string& key);
  bool hasKey(const std::string& key);

  // A text value; a number answers its decimal text; other kinds nullopt.
  std::optional<std::string> stringForKey(const std::string& key);
  // A number, a boolean (1/0) or a numeric text; 0 otherwise.
  int64_t integerForKey(const std::string& key);
  double doubleForKey(const std::string& key);
  uint64_t unsignedForKey(const std::string& key);
  // A boolean, a non-zero number, or the texts "YES"/"true"/"1" (any case).
  bool boolForKey(const std::string& key);
  // A list value; other kinds nullopt.
  std::optional<nlohmann::json> arrayForKey(const std::string& key);
  // The text elements of a list value (nullopt unless every element is a text).
  std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key);

  // Setters take the value first, then the key. A null value removes the key.
  void setObject(const nlohmann::json& value, const std::string& key);
  void setString(const std::string& value, const std::string& key);
  void setInteger(int64_t value, const std::string& key);
  void setUnsigned(uint64_t value, const std::string& key);
  void setDouble(double value, const std::string& key);
  void setBool(bool value, const std::string& key);
  void setArray(const nlohmann::json& value, const std::string& key);  // REQUIRES: value is a list
  void setStringArray(const std::vector<std::string>& value, const std::string& key);
  void removeObjectForKey(const std::string& key);

  // Values answered for keys without a stored value (merged, not written).
  void registerDefaults(const nlohmann::json& values);

  // Writes the values to their file. Returns false when the file cannot be written.
  bool synchronize();

  // Forgets the values in memory; the next access reads the file again
  // (a test's stand-in for restarting the process).
  void reload();

  // Where the values are kept under the current home.
  std::string filePath();

 private:
  UserDefaults();
  ~UserDefaults();
  void EnsureLoadedLocked();
  bool WriteLocked();
  const nlohmann::json* FindLocked(const std::string& key);
  void SetLocked(const std::string& key, nlohmann::json value);

  std::mutex mu_;
  std::string loaded_path_;
  bool loaded_ = false;
  // The stored and the registered values, behind a pointer so that the files
  // including this header need only JSON's forward declarations.
  struct Store;
  std::unique_ptr<Store> store_;
};

}  // namespace platform
