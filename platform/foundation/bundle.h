// Bundles: folders of resources with an information dictionary and
// localisation tables.
//
// The main bundle is the folder chosen by SetMainBundlePath, else by the
// environment variable CARD_RESOURCES, else the repository's resources/
// folder. Its information dictionary is Info.json in the folder, over
// built-in values for the version keys ("CFBundleShortVersionString",
// "CFBundleVersion") and the name and identifier.
//
// Localisation tables are files "<table>.strings" ("key" = "value"; lines)
// in "<language>.lproj" folders; the languages tried are the user defaults'
// "AppleLanguages" in order (each also without its region or script), then
// "en", "Base" and the bundle folder itself.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/value.h"

namespace platform {

void SetMainBundlePath(const std::filesystem::path& path);  // empty: back to the default
std::filesystem::path MainBundlePath();

class Bundle {
 public:
  // The main bundle (made again when its path changes).
  static std::shared_ptr<Bundle> mainBundle();

  // A bundle over a folder; nullptr when no folder exists at the path.
  static std::shared_ptr<Bundle> bundleWithPath(const std::filesystem::path& path);

  const std::filesystem::path& bundlePath() const { return path_; }

  // The path of resource `name`.`type` (type may be empty, or already part
  // of the name) in `directory` of the bundle, looked up first directly and
  // then in the language folders; nullopt when there is no such file.
  std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& type,
                                                       const std::string& directory = "") const;

  // The information dictionary, and one entry of it (nil when absent).
  Value infoDictionary() const;
  Value objectForInfoDictionaryKey(const std::string& key) const;

  // The translation of `key` in `table` ("Localizable" when empty). When
  // the table has no entry: `value` when it is non-empty, else the key.
  std::string localizedString(const std::string& key, const std::string& value, const std::string& table) const;

  // The language folders tried, in order, that exist in the bundle.
  std::vector<std::string> localizations() const;

 private:
  explicit Bundle(std::filesystem::path path, bool main);
  const std::map<std::string, std::string>* Table(const std::filesystem::path& file) const;
  std::vector<std::filesystem::path> SearchFolders(const std::filesystem::path& dir) const;

  std::filesystem::path path_;
  bool main_ = false;
  mutable std::mutex mu_;
  mutable std::map<std::string, std::optional<std::map<std::string, std::string>>> tables_;
};

// Parses the text of a ".strings" table. Malformed entries are skipped;
// parsing stops at the first one it cannot step over.
std::map<std::string, std::string> ParseStringsTable(const std::string& text);

}  // namespace platform
