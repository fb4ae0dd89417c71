// Regular expressions over ICU.
//
//   Regex::Compile, matches, search, firstMatch, allMatches,
//   numberOfMatches, replaceAll
//
// Notes:
//  1. The compiled pattern is shared and immutable; each call makes its own
//     matcher, so one Regex may be used from several threads.
//  2. Matching runs with a bounded backtracking stack and a work limit, so a
//     pathological pattern ends in "no match" instead of exhausting memory
//     or hanging.
#include "platform/foundation/regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace platform {

namespace {

constexpr int32_t kStackLimit = 8 << 20;  // bytes
constexpr int32_t kTimeLimit = 10000;     // ICU's work units (roughly milliseconds)

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// UTF-8 byte offset of UTF-16 index `index` in `s`.
size_t ByteOffset(const icu::UnicodeString& s, int32_t index) { return Utf8(s.tempSubString(0, index)).size(); }

}  // namespace

struct Regex::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;
};

std::optional<Regex> Regex::Compile(const std::string& pattern, bool caseInsensitive, std::string* error) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parse_error;
  std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
      icu::UnicodeString::fromUTF8(pattern), caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, parse_error, status));
  if (U_FAILURE(status) || !compiled) {
    if (error) *error = std::string("invalid pattern: ") + u_errorName(status);
    return std::nullopt;
  }
  auto c = std::make_shared<Compiled>();
  c->pattern = std::move(compiled);
  Regex r;
  r.compiled_ = std::move(c);
  r.pattern_ = pattern;
  return r;
}

namespace {

std::unique_ptr<icu::RegexMatcher> MakeMatcher(const icu::RegexPattern& pattern, const icu::UnicodeString& input) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(pattern.matcher(input, status));
  if (U_FAILURE(status)) return nullptr;
  m->setStackLimit(kStackLimit, status);
  m->setTimeLimit(kTimeLimit, status);
  return m;
}

RegexMatch Collect(icu::RegexMatcher& m, const icu::UnicodeString& input) {
  RegexMatch match;
  UErrorCode status = U_ZERO_ERROR;
  for (int32_t g = 0; g <= m.groupCount(); ++g) {
    int32_t start = m.start(g, status);
    if (U_FAILURE(status) || start < 0) {
      match.groups.emplace_back();
      status = U_ZERO_ERROR;
      continue;
    }
    match.groups.push_back(Utf8(m.group(g, status)));
  }
  status = U_ZERO_ERROR;
  int32_t s = m.start(status), e = m.end(status);
  match.start = ByteOffset(input, s);
  match.length = Utf8(input.tempSubString(s, e - s)).size();
  return match;
}

}  // namespace

bool Regex::matches(const std::string& text) const {
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  auto m = MakeMatcher(*compiled_->pattern, input);
  if (!m) return false;
  UErrorCode status = U_ZERO_ERROR;
  bool ok = m->matches(status);
  return U_SUCCESS(status) && ok;
}

bool Regex::search(const std::string& text) const { return firstMatch(text).has_value(); }

std::optional<RegexMatch> Regex::firstMatch(const std::string& text) const {
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  auto m = MakeMatcher(*compiled_->pattern, input);
  if (!m) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  if (!m->find(0, status) || U_FAILURE(status)) return std::nullopt;
  return Collect(*m, input);
}

std::vector<RegexMatch> Regex::allMatches(const std::string& text) const {
  std::vector<RegexMatch> out;
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  auto m = MakeMatcher(*compiled_->pattern, input);
  if (!m) return out;
  UErrorCode status = U_ZERO_ERROR;
  while (m->find(status) && U_SUCCESS(status)) out.push_back(Collect(*m, input));
  return out;
}

size_t Regex::numberOfMatches(const std::string& text) const { return allMatches(text).size(); }

std::string Regex::replaceAll(const std::string& text, const std::string& replacement) const {
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  auto m = MakeMatcher(*compiled_->pattern, input);
  if (!m) return text;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString result = m->replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
  if (U_FAILURE(status)) return text;
  return Utf8(result);
}

}  // namespace platform
