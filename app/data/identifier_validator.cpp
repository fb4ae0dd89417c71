// Format checks of card field values.
//
// Notes:
//  1. Regular expressions are ICU patterns matched with matches(), so a match
//     must cover the whole text; "^" and "$" in the mobile patterns are kept
//     but change nothing.
//  2. The patterns write the digit class as [0-9]: ICU's \d also takes
//     Arabic-Indic, full-width and other digits, which no phone number field
//     of the card service accepts.
#include "app/data/identifier_validator.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>

namespace app {
namespace {

// Decides whether the text of a card field fits the format of its kind. isValid turns away missing
// or blank text and then chooses one check by type; the checks themselves do not repeat that blank
// test. Phone, mobile and pattern-based email checks use ICU patterns compiled once on first use,
// while the others examine the bytes directly, with a check digit for identity cards and a
// calendar test for birthdays. The compiled patterns are the only shared state and do not change
// after construction.
constexpr const char* kEmailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}";

// The alternatives list complete numbers, so lengths are exact: 010-12345678 fits the first, while
// nine bare digits fit none. Spaces and brackets are refused.
constexpr const char* kPhonePattern =
    "[0-9]{3}-[0-9]{8}|[0-9]{4}-[0-9]{7}|[0-9]{4}-[0-9]{8}|[0-9]{7}|[0-9]{8}|[0-9]{10}|"
    "[0-9]{11}|[0-9]{12}|[0-9]{13}|[0-9]{14}|\\+86-[0-9]{7}|\\+86-[0-9]{8}|\\+86-[0-9]{10}|"
    "\\+86-[0-9]{11}|\\+86-[0-9]{12}|\\+86[0-9]{7}|\\+86[0-9]{8}|\\+86[0-9]{10}|"
    "\\+86[0-9]{11}|\\+86[0-9]{12}|\\+[0-9]{6}|\\+[0-9]{7}|\\+[0-9]{7}|\\+[0-9]{9}|"
    "\\+[0-9]{10}|\\+[0-9]{11}|\\+[0-9]{12}|\\+[0-9]{13}|\\+[0-9]{14}";

constexpr const char* kMobile1 = "^1(3[0-9]|5[0-35-9]|8[025-9])[0-9]{8}$";
// The alternatives take three digits after the leading 1, leaving seven to make eleven in all:
// 13412345678 splits into 1, 341 and 2345678.
constexpr const char* kMobile2 = "^1(34[0-8]|(3[5-9]|5[017-9]|8[278])[0-9])[0-9]{7}$";
constexpr const char* kMobile3 = "^1((33|53|8[09])[0-9]|349)[0-9]{7}$";
constexpr const char* kMobile4 = "^1(3[0-2]|5[256]|8[56])[0-9]{8}$";

// One compiled pattern; RegexPattern is safe to share between threads.
class Pattern {
 public:
  explicit Pattern(const char* source) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    pattern_.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(source), 0,
                                              parseError, status));
    // A pattern that fails to compile is left null, which makes matchesWhole answer false instead
    // of crashing.
    if (U_FAILURE(status)) pattern_.reset();
  }
  bool matchesWhole(std::string_view text) const {
    if (!pattern_) return false;
    // The matcher refers to this string without copying it, so it must be a named variable that
    // outlives the matcher.
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    // A matcher holds the state of one match, so each call makes its own and only the compiled
    // pattern is shared.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
    if (U_FAILURE(status) || !matcher) return false;
    bool found = matcher->matches(status);
    return U_SUCCESS(status) && found;
  }

 private:
  std::unique_ptr<icu::RegexPattern> pattern_;
};

const Pattern& EmailPattern() {
  static const Pattern p(kEmailPattern);
  return p;
}
const Pattern& PhonePattern() {
  static const Pattern p(kPhonePattern);
  return p;
}
// isChinaUnicomPhoneNumber picks entry 3 by index, so kMobile4 must keep that place.
const std::array<Pattern, 4>& MobilePatterns() {
  static const std::array<Pattern, 4> p{Pattern(kMobile1), Pattern(kMobile2), Pattern(kMobile3),
                                        Pattern(kMobile4)};
  return p;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool AllAsciiDigits(std::string_view text) {
  for (char c : text) {
    if (!IsAsciiDigit(c)) return false;
  }
  return true;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsAsciiDigit(c) || c == '_';
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

bool IdentifierValidator::isValid(int type, std::optional<std::string_view> value) {
  if (!value) return false;
  std::string_view text = *value;
  // Used for the blank test only; the text goes on untrimmed, so " 100000" gets past here but
  // fails as a zip code with seven bytes.
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return false;  // empty or only spaces/tabs
  switch (type) {
    case kIdentifierZipcode: return isValidZipcode(text);
    case kIdentifierEmail: return validateEmail(text);
    case kIdentifierPhone: return isValidPhone(text);
    case kIdentifierChinaUnicom: return isChinaUnicomPhoneNumber(text);
    case kIdentifierNumber:
    case kIdentifierNumber2: return isValidNumber(text);
    case kIdentifierString: return isValidString(text);
    case kIdentifierIdentityCard: return isValidIdentifier(text);
    case kIdentifierPassport: return isValidPassport(text);
    case kIdentifierCreditNumber: return isValidCreditNumber(text);
    case kIdentifierBirthday: return isValidBirthday(text);
    case kIdentifierMobile: return isValidMobilePhone(text);
    // A type without a case accepts text that is not blank.
    default: return true;
  }
}

bool IdentifierValidator::isValidZipcode(std::string_view text) {
  return text.size() == 6 && AllAsciiDigits(text);
}

bool IdentifierValidator::validateEmail(std::string_view text) {
  size_t parts = 1;
  for (char c : text) {
    if (c == '.') ++parts;
  }
  // parts is one more than the number of dots, so eight dots may pass and nine are refused before
  // the pattern runs.
  if (parts >= 10) return false;
  return EmailPattern().matchesWhole(text);
}

bool IdentifierValidator::isValidPhone(std::string_view text) {
  return PhonePattern().matchesWhole(text);
}

bool IdentifierValidator::isChinaUnicomPhoneNumber(std::string_view text) {
  return MobilePatterns()[3].matchesWhole(text);
}

bool IdentifierValidator::isValidMobilePhone(std::string_view text) {
  for (const Pattern& p : MobilePatterns()) {
    if (p.matchesWhole(text)) return true;
  }
  return false;
}

// Empty text passes, since the loop meets no offending byte; isValid has already refused it on its
// own path.
bool IdentifierValidator::isValidNumber(std::string_view text) { return AllAsciiDigits(text); }

bool IdentifierValidator::isValidString(std::string_view text) { return !text.empty(); }

bool IdentifierValidator::isValidIdentifier(std::string_view text) {
  // Every accepted character is ASCII, so bytes and characters coincide.
  if (text.size() != 15 && text.size() != 18) return false;
  // The 15-digit form carries no check character, so digits alone decide.
  if (text.size() == 15) return AllAsciiDigits(text);
  if (!AllAsciiDigits(text.substr(0, 17))) return false;
  char last = text[17];
  // Folded to lower case to match the "x" in kCheck, so both spellings are accepted.
  if (last == 'X') last = 'x';
  if (!IsAsciiDigit(last) && last != 'x') return false;
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[11] = {'1', '0', 'x', '9', '8', '7', '6', '5', '4', '3', '2'};
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += (text[i] - '0') * kWeights[i];
  // The weighted sum modulo 11 selects the expected last character. For 1 followed by sixteen
  // zeros the sum is 7, and kCheck[7] requires a final 5.
  return last == kCheck[sum % 11];
}

// The letter fixes the length: "G" takes eight digits and "P" seven. Lower-case letters are
// refused.
bool IdentifierValidator::isValidPassport(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == 'G') {
    if (text.size() != 9) return false;
  } else if (text[0] == 'P') {
    if (text.size() != 8) return false;
  } else {
    return false;
  }
  return AllAsciiDigits(text.substr(1));
}

bool IdentifierValidator::isValidCreditNumber(std::string_view) { return true; }

bool IdentifierValidator::isValidBirthday(std::string_view text) {
  if (text.size() != 8 || !AllAsciiDigits(text)) return false;
  auto number = [&](size_t from, size_t count) {
    int v = 0;
    for (size_t i = from; i < from + count; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  // The month must be checked before it indexes kDays below.
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 19000229 is refused because 1900 is divisible by 100 but not by 400, leaving 28 days; 20000229
  // is accepted.
  int days = kDays[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
  return day <= days;
}

bool IdentifierValidator::isValidEmail(std::string_view text) {
  if (text.empty()) return false;
  // Moves of the automaton: rows are states 0..4, columns word char, "@", ".".
  static constexpr int kReject = -1;
  static constexpr int kMoves[5][3] = {
      {1, kReject, kReject}, {1, 2, kReject}, {3, kReject, kReject}, {3, kReject, 4},
      {4, kReject, kReject}};
  int state = 0;
  for (char c : text) {
    int column;
    if (IsWordChar(c)) {
      column = 0;
    } else if (c == '@') {
      column = 1;
    } else if (c == '.') {
      column = 2;
    } else {
      return false;
    }
    state = kMoves[state][column];
    // Leaves at once, because kReject is -1 and must not index the table on the next character.
    if (state == kReject) return false;
  }
  return state == 4;
}

}  // namespace app
