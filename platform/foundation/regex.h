// Regular expressions over ICU: patterns and texts in UTF-8, positions in
// UTF-8 bytes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RegexMatch {
  // groups[0] is the whole match; a group that took no part is "".
  std::vector<std::string> groups;
  size_t start = 0;   // byte offset of the whole match
  size_t length = 0;  // bytes
};

class Regex {
 public:
  // Compiles `pattern`; nullopt (and a reason in *error) when it is invalid.
  static std::optional<Regex> Compile(const std::string& pattern, bool caseInsensitive = false,
                                      std::string* error = nullptr);

  // The whole text matches.
  bool matches(const std::string& text) const;
  // Some part of the text matches.
  bool search(const std::string& text) const;

  std::optional<RegexMatch> firstMatch(const std::string& text) const;
  std::vector<RegexMatch> allMatches(const std::string& text) const;
  size_t numberOfMatches(const std::string& text) const;

  // Every match replaced by `replacement` ("$1" names a group, "\$" a dollar).
  std::string replaceAll(const std::string& text, const std::string& replacement) const;

  const std::string& pattern() const { return pattern_; }

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
  std::string pattern_;
};

}  // namespace platform
