/*
 * Checks the format rules for phone numbers, mail addresses, identity cards, dates and similar
 * text. One table goes through isValid, where an integer type selects the rule, and two tests call
 * the identity and mail rules directly. The two mail checks do not agree: the typed one accepts
 * several dotted parts before the @, while the direct one refuses a dot there. A change to one of
 * them therefore says nothing about the other.
 */
#include "app/data/identifier_validator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace app {
namespace {

struct Case {
  const char* name;
  // Selects the rule. The table also holds 0 and 13, for which non-blank text passes, so a number
  // without a rule of its own is not an error.
  int type;
  // Unset stands for absent text, a case apart from the empty string; both are expected to fail.
  std::optional<std::string> text;
  bool valid;
};

// 11010519491231002X is a well-known sample number whose check value is 10.
const Case kCases[] = {
    {"absent text", kIdentifierEmail, std::nullopt, false},
    {"empty text", kIdentifierString, "", false},
    {"spaces and tabs only", kIdentifierString, " \t ", false},
    {"type 0 passes any non-blank text", 0, "x", true},
    {"type 13 passes any non-blank text", 13, " x ", true},
    {"credit number always passes", kIdentifierCreditNumber, "not a number", true},
    // Landline.
    {"landline area code and seven digits", kIdentifierPhone, "0755-1234567", true},
    {"landline twelve digits without hyphen", kIdentifierPhone, "075512345678", true},
    {"landline eleven digits without hyphen", kIdentifierPhone, "07551234567", true},
    {"landline with space for hyphen", kIdentifierPhone, "0755 1234567", false},
    {"landline five digits", kIdentifierPhone, "12345", false},
    {"landline +86 form", kIdentifierPhone, "+86-75512345678", true},
    {"landline full-width digits", kIdentifierPhone, "０７５５-１２３４５６７", false},
    {"landline Arabic-Indic digits", kIdentifierPhone, "٠٧٥٥-١٢٣٤٥٦٧", false},
    // Mobile.
    {"mobile 139", kIdentifierMobile, "13912345678", true},
    {"mobile 129", kIdentifierMobile, "12912345678", false},
    {"mobile ten digits", kIdentifierMobile, "1391234567", false},
    {"mobile leading space", kIdentifierMobile, " 13912345678", false},
    {"mobile trailing space", kIdentifierMobile, "13912345678 ", false},
    {"mobile trailing newline", kIdentifierMobile, "13912345678\n", false},
    {"mobile 188", kIdentifierMobile, "18812345678", true},
    {"China Unicom 186", kIdentifierChinaUnicom, "18612345678", true},
    {"China Unicom rejects 139", kIdentifierChinaUnicom, "13912345678", false},
    // E-mail.
    {"e-mail word@word.two letters", kIdentifierEmail, "li@example.cn", true},
    {"e-mail without dot after @", kIdentifierEmail, "li@example", false},
    {"e-mail with ten parts", kIdentifierEmail, "a.b.c.d.e.f.g.h.i@j.kl", false},
    {"e-mail with nine parts", kIdentifierEmail, "a.b.c.d.e.f.g.h@i.jk", true},
    {"e-mail five-letter last part", kIdentifierEmail, "li@example.abcde", false},
    {"e-mail text around the address", kIdentifierEmail, "mail: li@example.cn", false},
    // Post code.
    {"post code six digits", kIdentifierZipcode, "518000", true},
    {"post code five digits", kIdentifierZipcode, "51800", false},
    {"post code seven digits", kIdentifierZipcode, "5180000", false},
    {"post code full-width digits", kIdentifierZipcode, "５１８０００", false},
    // Identity card.
    {"identity 18 with a digit where x is due", kIdentifierIdentityCard, "110105194912310021", false},
    {"identity check value 10 as X", kIdentifierIdentityCard, "11010519491231002X", true},
    {"identity check value 10 as x", kIdentifierIdentityCard, "11010519491231002x", true},
    {"identity check value 10 as digit", kIdentifierIdentityCard, "110105194912310020", false},
    {"identity 18 with the right check digit", kIdentifierIdentityCard, "440524188001010014", true},
    {"identity 18 with a wrong check digit", kIdentifierIdentityCard, "440524188001010015", false},
    {"identity 15 digits", kIdentifierIdentityCard, "110105491231002", true},
    {"identity 15 with a letter", kIdentifierIdentityCard, "11010549123100a", false},
    {"identity 18 starting with a letter", kIdentifierIdentityCard, "a40524188001010014", false},
    {"identity 16 digits", kIdentifierIdentityCard, "1101054912310021", false},
    // Passport.
    {"passport G and eight digits", kIdentifierPassport, "G12345678", true},
    {"passport P and seven digits", kIdentifierPassport, "P1234567", true},
    {"passport G and seven digits", kIdentifierPassport, "G1234567", false},
    {"passport E and eight digits", kIdentifierPassport, "E12345678", false},
    // Birthday.
    {"birthday 19800101", kIdentifierBirthday, "19800101", true},
    {"birthday month 13", kIdentifierBirthday, "19801301", false},
    {"birthday seven digits", kIdentifierBirthday, "1980010", false},
    {"birthday with hyphens", kIdentifierBirthday, "1980-01-01", false},
    {"birthday 29 February of a leap year", kIdentifierBirthday, "20000229", true},
    {"birthday 29 February of another year", kIdentifierBirthday, "19000229", false},
    // Numbers.
    {"number digits", kIdentifierNumber, "0123", true},
    {"number with a letter", kIdentifierNumber2, "12a", false},
    {"number with full-width digit", kIdentifierNumber, "1２", false},
};

// The table fixes some limits that are easy to loosen by accident. Digits mean ASCII digits, so
// full-width and Arabic-Indic ones fail, and a pattern must cover the whole text, so a trailing
// space or newline after a mobile number fails too. Birthdays are checked against the calendar:
// 20000229 passes, but 19000229 does not, because 1900 was no leap year.
TEST(IdentifierValidatorTest, IsValidAnswersEachCase) {
  for (const Case& c : kCases) {
    std::optional<std::string_view> text;
    // The view points into the table's own string, which outlives the call; absent text leaves the
    // view unset.
    if (c.text) text = *c.text;
    EXPECT_EQ(IdentifierValidator::isValid(c.type, text), c.valid) << c.name;
  }
}

TEST(IdentifierValidatorTest, IdentityCheckDigitFollowsModElevenTwo) {
  // 11010519491231002: the weighted sum mod 11 is 2, which calls for "x".
  EXPECT_TRUE(IdentifierValidator::isValidIdentifier("11010519491231002x"));
  // Exactly one of the eleven check characters passes for a given number.
  int passing = 0;
  // The first seventeen digits fix the check character. For 44052418800101001 the weighted sum is
  // 195, and 195 mod 11 is 8, which calls for "4", so the other ten candidates must fail.
  for (char check : std::string("0123456789x")) {
    std::string number = std::string("44052418800101001") + check;
    if (IdentifierValidator::isValidIdentifier(number)) ++passing;
  }
  // The count does not tell which character passed; the table above does, with 440524188001010014
  // as valid.
  EXPECT_EQ(passing, 1);
}

struct EmailCase {
  const char* text;
  bool valid;
};

TEST(IdentifierValidatorTest, EmailAutomatonAcceptsWordAtWordDotOptionalWord) {
  // A word here is made of letters, digits and underscores, so a hyphen fails. Exactly one dot may
  // follow the @, and none may come before it. The word after that dot may be empty, as in
  // "li@example.", but the one before it may not, as in "li@.cn".
  const EmailCase kEmail[] = {
      {"li@example.cn", true},  {"li@example.", true},  {"l_i@ex_1.c", true},
      {"li.wei@example.cn", false}, {"li@example.co.uk", false}, {"li@example", false},
      {"@example.cn", false},   {"li@.cn", false},      {"", false},
      {"li@ex-ample.cn", false},
  };
  for (const EmailCase& c : kEmail) {
    // The text itself serves as the label when a case fails.
    EXPECT_EQ(IdentifierValidator::isValidEmail(c.text), c.valid) << c.text;
  }
}

}  // namespace
}  // namespace app
