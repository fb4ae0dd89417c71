// Bundles.
//
//   SetMainBundlePath, MainBundlePath
//   Bundle::mainBundle, bundleWithPath, pathForResource, infoDictionary,
//     objectForInfoDictionaryKey, localizedString, localizations
//   ParseStringsTable
//
// Notes:
//  1. Parsed tables are cached per file for the bundle's life; a missing
//     table is remembered as missing.
//  2. Table files are read with a size cap, so a stray huge file cannot
//     exhaust memory.
#include "platform/foundation/bundle.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/foundation/json.h"
#include "platform/foundation/user_defaults.h"

#include "card_build_paths.h"

namespace platform {

namespace {

// Guards g_main_path and g_main. It is not recursive, so a function that holds it must not call
// another one here that locks it.
std::mutex g_mu;
std::filesystem::path g_main_path;
std::shared_ptr<Bundle> g_main;

constexpr size_t kMaxTableBytes = 8u << 20;

// Fails without touching *out. The size is checked before any byte is read, and a file of exactly
// 8388608 bytes still passes. The error_code overloads keep a missing or unreadable path from
// throwing. An empty file succeeds with empty text.
bool ReadText(const std::filesystem::path& path, std::string* out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxTableBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  *out = buffer.str();
  return true;
}

// Appends one code point as one to four bytes, with the lead byte carrying the top bits and each
// later byte six more. For example 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// A cursor over the text: Parse drives it, and SkipSpace and Token move i_ forward. It keeps only
// a reference, so the text must outlive the parser.
class StringsParser {
 public:
  explicit StringsParser(const std::string& text) : s_(text) {
    if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) i_ = 3;  // byte-order mark
  }

  // Returns the entries read before the end or before the first malformed one, so a broken file
  // still gives its leading part. When a key occurs twice the later entry wins.
  std::map<std::string, std::string> Parse() {
    std::map<std::string, std::string> out;
    for (;;) {
      SkipSpace();
      if (i_ >= s_.size()) break;
      std::optional<std::string> key = Token();
      SkipSpace();
      if (!key) break;
      if (i_ < s_.size() && s_[i_] == ';') {  // "key"; means key = key
        ++i_;
        out[*key] = *key;
        continue;
      }
      if (i_ >= s_.size() || s_[i_] != '=') break;
      ++i_;
      SkipSpace();
      std::optional<std::string> value = Token();
      SkipSpace();
      // The entry is stored only once its semicolon is seen. In `"a" = "1"; "b" = "2"` the result
      // holds a alone.
      if (!value || i_ >= s_.size() || s_[i_] != ';') break;
      ++i_;
      out[*key] = *value;
    }
    return out;
  }

 private:
  void SkipSpace() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++i_;
      } else if (s_.compare(i_, 2, "//") == 0) {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (s_.compare(i_, 2, "/*") == 0) {
        size_t end = s_.find("*/", i_ + 2);
        i_ = end == std::string::npos ? s_.size() : end + 2;
      } else {
        break;
      }
    }
  }

  // Reads a quoted string, or a bare run of letters, digits, '_' and '.'. An empty quoted string
  // is a valid token; nullopt means no token starts here or the string is broken, and Parse then
  // stops.
  std::optional<std::string> Token() {
    if (i_ >= s_.size()) return std::nullopt;
    if (s_[i_] != '"') {
      size_t start = i_;
      while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '.'))
        ++i_;
      if (i_ == start) return std::nullopt;
      return s_.substr(start, i_ - start);
    }
    ++i_;
    std::string out;
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '"') return out;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (i_ >= s_.size()) return std::nullopt;
      char e = s_[i_++];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'U':
        case 'u': {
          uint32_t cp = 0;
          int digits = 0;
          while (digits < 4 && i_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[i_]))) {
            cp = cp * 16 + static_cast<uint32_t>(std::stoi(std::string(1, s_[i_]), nullptr, 16));
            ++i_;
            ++digits;
          }
          if (digits == 0) return std::nullopt;
          AppendUtf8(out, cp);
          break;
        }
        default: out.push_back(e); break;  // \" \\ \' and anything else as itself
      }
    }
    return std::nullopt;  // unterminated
  }

  const std::string& s_;
  size_t i_ = 0;
};

// Lists language names from most to least wanted, each followed by its shorter forms. "zh-Hans-CN"
// gives "zh-Hans-CN", "zh-Hans" and "zh"; with "pt-BR" both cuts fall at the same place, so "pt"
// is added once.
std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> out;
  std::optional<std::vector<std::string>> list = UserDefaults::standard().stringArrayForKey("AppleLanguages");
  if (list) {
    for (const std::string& lang : *list) {
      // The name becomes part of a folder path, so one that could lead elsewhere is dropped.
      if (lang.empty() || lang.find('/') != std::string::npos || lang.find("..") != std::string::npos) continue;
      out.push_back(lang);
      size_t cut = lang.find_last_of("-_");
      if (cut != std::string::npos && cut > 0) out.push_back(lang.substr(0, cut));
      size_t first = lang.find_first_of("-_");
      if (first != std::string::npos && first > 0 && first != cut) out.push_back(lang.substr(0, first));
    }
  }
  out.push_back("en");
  out.push_back("Base");
  // Keeps the first place of each name, since order is priority: "en-US", "fr" ends as "en-US",
  // "en", "fr", "Base".
  std::vector<std::string> unique;
  for (const std::string& lang : out) {
    if (std::find(unique.begin(), unique.end(), lang) == unique.end()) unique.push_back(lang);
  }
  return unique;
}

// Resource names must stay inside the bundle.
bool SafeName(const std::string& name) {
  // Type and directory may be empty, so empty passes here; pathForResource checks for an empty
  // name itself.
  if (name.empty()) return true;
  // Joining an absolute path with operator/ would discard the bundle folder on the left.
  if (name[0] == '/') return false;
  std::filesystem::path p(name);
  // Compares whole path components, so "a..b" is accepted while "a/../b" is not.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

void SetMainBundlePath(const std::filesystem::path& path) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_main_path = path;
  // Dropping the bundle makes the next mainBundle call start with an empty table cache, even for
  // the same path. Callers that still hold the old bundle keep it alive.
  g_main.reset();
}

std::filesystem::path MainBundlePath() {
  std::lock_guard<std::mutex> lock(g_mu);
  if (!g_main_path.empty()) return g_main_path;
  const char* env = std::getenv("CARD_RESOURCES");
  if (env && *env) return env;
  return std::filesystem::path(CARD_SOURCE_DIR) / "resources";
}

Bundle::Bundle(std::filesystem::path path, bool main) : path_(std::move(path)), main_(main) {}

std::shared_ptr<Bundle> Bundle::mainBundle() {
  // Must come before the lock, because MainBundlePath takes g_mu too.
  std::filesystem::path path = MainBundlePath();
  std::lock_guard<std::mutex> lock(g_mu);
  // The path is compared on each call because the environment may change it without
  // SetMainBundlePath. The constructor is private, which rules out make_shared.
  if (!g_main || g_main->path_ != path) g_main = std::shared_ptr<Bundle>(new Bundle(path, true));
  return g_main;
}

// Each call makes a separate bundle with its own table cache, even for a path already open.
std::shared_ptr<Bundle> Bundle::bundleWithPath(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_directory(path, ec)) return nullptr;
  return std::shared_ptr<Bundle>(new Bundle(path, false));
}

std::vector<std::filesystem::path> Bundle::SearchFolders(const std::filesystem::path& dir) const {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const std::string& lang : PreferredLanguages()) {
    std::filesystem::path folder = path_ / dir / (lang + ".lproj");
    if (std::filesystem::is_directory(folder, ec)) out.push_back(folder);
  }
  // The unlocalised folder comes last and is added without checking that it exists; callers test
  // the files themselves.
  out.push_back(path_ / dir);
  return out;
}

std::vector<std::string> Bundle::localizations() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const std::string& lang : PreferredLanguages()) {
    if (std::filesystem::is_directory(path_ / (lang + ".lproj"), ec)) out.push_back(lang);
  }
  return out;
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name, const std::string& type,
                                                            const std::string& directory) const {
  if (name.empty() || !SafeName(name) || !SafeName(type) || !SafeName(directory)) return std::nullopt;
  std::string file = type.empty() ? name : name + "." + type;
  std::error_code ec;
  std::filesystem::path direct = path_ / directory / file;
  if (std::filesystem::is_regular_file(direct, ec)) return direct;
  for (const std::filesystem::path& folder : SearchFolders(directory)) {
    std::filesystem::path p = folder / file;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

// Built anew on each call, reading Info.json every time, so edits to the file show at once. Keys
// in the file replace the built-in ones; a file that is missing or not a JSON object leaves those
// as they are.
Value Bundle::infoDictionary() const {
  ValueDictionary info;
  if (main_) {
    info["CFBundleName"] = Value("cardcapture");
    info["CFBundleIdentifier"] = Value("com.cardcapture.app");
    info["CFBundleShortVersionString"] = Value("1.0");
    info["CFBundleVersion"] = Value("1.0");
  }
  std::string text;
  if (ReadText(path_ / "Info.json", &text)) {
    std::optional<nlohmann::json> json = ParseJson(text);
    if (json && json->is_object()) {
      for (auto it = json->begin(); it != json->end(); ++it) info[it.key()] = ValueFromJson(it.value());
    }
  }
  return Value(std::move(info));
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const { return infoDictionary()[key]; }

const std::map<std::string, std::string>* Bundle::Table(const std::filesystem::path& file) const {
  // Held while the file is read and parsed, so two threads do not load the same table twice.
  std::lock_guard<std::mutex> lock(mu_);
  auto it = tables_.find(file.string());
  if (it == tables_.end()) {
    std::string text;
    std::optional<std::map<std::string, std::string>> table;
    if (ReadText(file, &text)) table = ParseStringsTable(text);
    it = tables_.emplace(file.string(), std::move(table)).first;
  }
  // The pointer stays valid after the lock is released: map nodes do not move, and entries are
  // neither erased nor changed while the bundle lives.
  return it->second ? &*it->second : nullptr;
}

// Tables are not merged across languages. If the French and English folders both hold the table
// and a key is missing from the French one, the result is `value` or the key, not the English
// text.
std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) const {
  std::string name = table.empty() ? "Localizable" : table;
  if (SafeName(name)) {
    for (const std::filesystem::path& folder : SearchFolders("")) {
      const std::map<std::string, std::string>* entries = Table(folder / (name + ".strings"));
      if (!entries) continue;
      auto it = entries->find(key);
      if (it != entries->end()) return it->second;
      break;  // the first table found is the one used
    }
  }
  return value.empty() ? key : value;
}

std::map<std::string, std::string> ParseStringsTable(const std::string& text) { return StringsParser(text).Parse(); }

}  // namespace platform
