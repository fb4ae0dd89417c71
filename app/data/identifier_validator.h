// Format checks of card field values (post codes, e-mail, phone numbers,
// identity card, passport and birthday texts) used before a card is stored.
#pragma once

#include <optional>
#include <string_view>

namespace app {

// Selects the check of IdentifierValidator::isValid.
enum IdentifierType : int {
  kIdentifierZipcode = 1,
  kIdentifierEmail = 2,
  kIdentifierPhone = 3,
  kIdentifierChinaUnicom = 4,
  kIdentifierNumber = 5,
  kIdentifierNumber2 = 6,
  kIdentifierString = 7,
  kIdentifierIdentityCard = 8,
  kIdentifierPassport = 9,
  kIdentifierCreditNumber = 10,
  kIdentifierBirthday = 11,
  kIdentifierMobile = 12,
};

// Stateless checks; every one answers true or false and never fails.
// Texts are UTF-8. Patterns must cover the whole text; digits are the ASCII
// digits 0-9 only.
class IdentifierValidator {
 public:
  // False for an absent text or one that is empty after trimming spaces and
  // tabs; true for a type outside 1..12; else the type's check on the text
  // as given (untrimmed).
  static bool isValid(int type, std::optional<std::string_view> value);

  // Exactly 6 ASCII digits.
  static bool isValidZipcode(std::string_view text);
  // Fewer than 10 "."-separated parts and the whole text matches the e-mail pattern.
  static bool validateEmail(std::string_view text);
  // Landline pattern (area code forms, bare 7..14 digits, +86 forms).
  static bool isValidPhone(std::string_view text);
  // China Unicom mobile number pattern.
  static bool isChinaUnicomPhoneNumber(std::string_view text);
  // One of the four mobile number patterns.
  static bool isValidMobilePhone(std::string_view text);
  // Every character an ASCII digit (the empty text passes).
  static bool isValidNumber(std::string_view text);
  // Not empty.
  static bool isValidString(std::string_view text);
  // Mainland identity card number: 15 digits, or 17 digits and a check
  // character (digit or x/X) that matches the ISO 7064 MOD 11-2 checksum.
  static bool isValidIdentifier(std::string_view text);
  // "G" and 8 digits, or "P" and 7 digits.
  static bool isValidPassport(std::string_view text);
  // Always true: card numbers are not checked.
  static bool isValidCreditNumber(std::string_view text);
  // 8 digits naming a real calendar date as yyyyMMdd.
  static bool isValidBirthday(std::string_view text);
  // A word, "@", a word, "." and an optional word (letters, digits, "_").
  static bool isValidEmail(std::string_view text);
};

}  // namespace app
