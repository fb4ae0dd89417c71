// Text comparisons over ICU.
#include "kit/text_compare.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kit {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  // Full folding can change a text's length, so "Straße" equals "STRASSE".
  return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b), U_FOLD_CASE_DEFAULT) == 0;
}

bool HasPrefixIgnoringCase(const std::string& text, const std::string& prefix) {
  const icu::UnicodeString t = icu::UnicodeString::fromUTF8(text);
  const icu::UnicodeString p = icu::UnicodeString::fromUTF8(prefix);
  // Both lengths are UTF-16 units of the unfolded texts; past this check the compare below stays
  // inside the text. An empty prefix matches every text.
  if (t.length() < p.length()) return false;
  return t.caseCompare(0, p.length(), p, U_FOLD_CASE_DEFAULT) == 0;
}

size_t Utf16Length(const std::string& text) {
  return static_cast<size_t>(icu::UnicodeString::fromUTF8(text).length());
}

}  // namespace kit
