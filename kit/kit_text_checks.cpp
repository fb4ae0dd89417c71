// The kit's list lookups and text tests.
#include "kit/kit_text_checks.h"

#include <algorithm>
#include <map>

#include "kit/text_compare.h"

namespace kit::globalFunction {

namespace {

// Plain comparisons, so the bytes of a multi-byte UTF-8 character match nothing; std::isspace
// would need a cast for negative char values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A result of 0 means either a match at the first entry or no match. Callers that must tell these
// apart use getStringPositionWithoutDefaultValue.
int64_t getStringPosition(const std::string& text, const std::vector<std::string>& list) {
  const int64_t index = getStringPositionWithoutDefaultValue(text, list);
  return index == kNotFound ? 0 : index;
}

int64_t getStringPositionWithoutDefaultValue(const std::string& text, const std::vector<std::string>& list) {
  auto it = std::find(list.begin(), list.end(), text);
  return it == list.end() ? kNotFound : static_cast<int64_t>(it - list.begin());
}

bool searchResult(const std::string& text, const std::string& searchText) {
  return HasPrefixIgnoringCase(text, searchText);
}

std::optional<std::string> getSectionName(const std::string&) { return std::nullopt; }

std::optional<std::string> getChineseSurName(const std::string&) { return std::nullopt; }

bool isInteger(const std::string& text) {
  // A number scanner: optional sign, digits with an optional fraction, an
  // optional exponent; white space skipped before and after.
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" go on while "", "+"
  // and "." end here.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // A second index looks ahead, and i moves past the exponent only when it has a digit. For
    // "1e+" i stays at the "e", so the final comparison gives false.
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i == text.size();
}

// A missing text gives false before its length is taken. A character outside the basic plane
// counts as two.
bool isStringLengthEqual(const std::optional<std::string>& text, int64_t prefixLength, int64_t restLength) {
  return text && static_cast<int64_t>(Utf16Length(*text)) == prefixLength + restLength;
}

bool isMobile(const std::optional<std::string>& text) {
  if (!text) return false;
  std::string number = *text;
  number.erase(std::remove(number.begin(), number.end(), '-'), number.end());
  const size_t length = Utf16Length(number);
  if (length <= 9) return false;
  // Order matters: "1" also begins "179511" and "125931", so it must come last. "179511" with ten
  // more characters has length 16 and passes; tested against "1" first it would need 11 and fail.
  for (const std::string prefix : {"+861", "861", "179511", "125931", "1"}) {
    if (number.compare(0, prefix.size(), prefix) == 0) return length == prefix.size() + 10;
  }
  return false;
}

std::optional<std::string> getMailWeb(const std::string& mail) {
  const size_t at = mail.find('@');
  if (at == std::string::npos) return std::nullopt;
  const size_t dot = mail.find('.', at);
  if (dot == std::string::npos) return std::nullopt;
  return mail.substr(at + 1, dot - at - 1);
}

std::string getChangedHostName(const std::string& host) {
  static const std::map<std::string, std::string> kHosts = {{"gmail", "google"}};
  // The lookup is exact and minds case: "Gmail" comes back unchanged.
  auto it = kHosts.find(host);
  return it == kHosts.end() ? host : it->second;
}

}  // namespace kit::globalFunction
