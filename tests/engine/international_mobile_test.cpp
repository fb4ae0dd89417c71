// Tests of mobile numbers told by their digits in international form.
#include "engine/fields/classify/international_mobile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/number_slot_fixture.h"

namespace engine {
namespace {

// test applied to text's units.
bool HoldsBy(bool (*test)(const uint16_t*, int), const std::u16string& text) {
  // char16_t and uint16_t are distinct types even though they have the same width, so a pointer to
  // the string's units cannot be passed as it is. The units are copied into a vector that outlives
  // the call. No terminator is copied, so the length is the only bound the tested function gets;
  // for empty text it is zero.
  std::vector<uint16_t> units(text.begin(), text.end());
  return test(units.data(), static_cast<int>(units.size()));
}

bool Holds(const std::u16string& text) { return HoldsBy(HoldsInternationalMobileNumber, text); }

// The country code picks the plan that the remaining digits must fit. "+81 90 1234 5678" leaves
// ten digits opening 90 and is a mobile; "+81 90 1234 567" leaves nine and is not. A trunk 0 after
// the code is skipped for Japan and Vietnam, but for Singapore it makes the number fail.
TEST(HoldsInternationalMobileNumber, ThePlanOfTheCountryCodeTells) {
  struct Case {
    const char* what;
    std::u16string text;
    // False means "not told to be a mobile by this function", which is wider than "a fixed line":
    // "+86 139 1234 5678" is false here, yet HoldsMainlandMobileNumber accepts it.
    bool mobile;
  };
  // The two nine-digit Vietnamese rows show that length is not enough: 912345678 passes and
  // 812345678 fails on the opening digit alone.
  const Case kCases[] = {
      {"Japan, 90", u"+81 90 1234 5678", true},
      {"Japan, 80, stops", u"+81.80.1234.5678", true},
      {"Japan, the trunk 0 in brackets", u"+81 (0)70 1234 5678", true},
      {"Japan, the trunk 0 run on", u"+810-8012345678", true},
      {"Japan, a fixed line", u"+81 3 1234 5678", false},
      {"Japan, a digit short", u"+81 90 1234 567", false},
      {"Korea, 10", u"+82-10-1234-5678", true},
      {"Vietnam, 9", u"+84 912 345 678", true},
      {"Vietnam, 9, the trunk 0", u"+84 (0)912 345 678", true},
      {"Vietnam, an old fixed line (area code 8, nine digits)", u"+84-8-12345678", false},
      {"Vietnam, a fixed line (2, ten digits)", u"+84 28 1234 5678", false},
      {"Singapore, 9", u"+65 9123 4567", true},
      {"Singapore, a fixed line (6)", u"+65 6123 4567", false},
      {"Singapore has no trunk 0", u"+65 0 9123 4567", false},
      {"mainland China is told elsewhere", u"+86 139 1234 5678", false},
      {"North America cannot be told", u"+1 (650) 555-0100", false},
      {"no '+'", u"81 90 1234 5678", false},
      {"a letter inside", u"+81 90 1234 567B", false},
      {"the '+' alone", u"+", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(Holds(c.text), c.mobile) << c.what;
}

bool HoldsJapanese(const std::u16string& text) { return HoldsBy(HoldsJapaneseMobileNumber, text); }

// Length and opening do not settle it. "0903-1234567" also has eleven digits opening 090, but its
// first group runs to four digits, so it is refused, while "07012345678" with no separators
// passes.
TEST(HoldsJapaneseMobileNumber, ElevenDigitsOpening070080Or090) {
  struct Case {
    const char* what;
    std::u16string text;
    bool mobile;
  };
  // "050-1234-5678" has the length and grouping of the accepted rows, so only its opening can
  // refuse it.
  const Case kCases[] = {
      {"090, hyphens", u"090-1234-5678", true},
      {"080, stops", u"080.1234.5678", true},
      {"070, run together", u"07012345678", true},
      {"a fixed line (ten digits)", u"03-1234-5678", false},
      {"a Chinese area code parted after four digits", u"0903-1234567", false},
      {"a digit short", u"090-1234-567", false},
      {"a digit over", u"090-1234-56789", false},
      {"050 is no mobile", u"050-1234-5678", false},
      {"the international form is told elsewhere", u"+81 90 1234 5678", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(HoldsJapanese(c.text), c.mobile) << c.what;
}

bool HoldsMainland(const std::u16string& text) { return HoldsBy(HoldsMainlandMobileNumber, text); }

// Unlike the Japanese test, this one takes the national and the international form.
// "86-139-1234-5678" has thirteen digits; without the leading 86, eleven remain, opening 13. "+81
// 139 1234 5678" is just as long and fails on its country code.
TEST(HoldsMainlandMobileNumber, ElevenDigitsOpening13To19) {
  struct Case {
    const char* what;
    std::u16string text;
    bool mobile;
  };
  const Case kCases[] = {
      {"run together", u"13912345678", true},
      {"blanks between the groups", u"139 1234 5678", true},
      {"hyphens between the groups", u"186-1234-5678", true},
      {"the country code with '+'", u"+86 139 1234 5678", true},
      {"the country code without it", u"86-139-1234-5678", true},
      {"a fixed line with its area code", u"0571-8765 4321", false},
      {"12 is no mobile opening", u"12912345678", false},
      {"a digit short", u"139 1234 567", false},
      {"a letter inside", u"139 1234 567B", false},
      {"another country's code", u"+81 139 1234 5678", false},
      {"no text", u"", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(HoldsMainland(c.text), c.mobile) << c.what;
  // The length given is that of a real mobile, so the null pointer itself has to be what yields
  // false.
  EXPECT_FALSE(HoldsMainlandMobileNumber(nullptr, 11));
}

// A slot's code changes only if it is a telephone, or a fax not read after a fax label. The two
// "+84-987-654-321" rows differ only in the slot's fourth value, kHintFax, which marks the label
// and keeps the fax.
TEST(TypeInternationalMobiles, ATelephoneOrUnlabelledFaxHoldingAMobileBecomesIt) {
  struct Case {
    const char* what;
    std::vector<NumberSlot> slots;
    // One expected code for each slot, in slot order. The whole list is compared, so a wrongly
    // changed neighbour fails the row too.
    std::vector<int> codes;
  };
  // "+1415-555-0100" guards a near miss: its digits, 14155550100, are eleven and open with 14,
  // like a mainland mobile, so the '+' must not simply be dropped before the mainland check.
  const Case kCases[] = {
      {"the mobile's label lost: typed a telephone",
       {{u"+81-3-1234-5678", kHintLandline}, {u"+81-90-1234-5678", kHintLandline}},
       {kHintLandline, kHintMobile}},
      {"a blank before the number", {{u" +84 912 345 678", kHintLandline}}, {kHintMobile}},
      {"taken for the fax without a label", {{u"+84-987-654-321", kHintFax}}, {kHintMobile}},
      {"read after a fax label: kept", {{u"+84-987-654-321", kHintFax, {}, kHintFax}}, {kHintFax}},
      {"a fixed line stays", {{u"+65 6123 4567", kHintLandline}}, {kHintLandline}},
      {"a Japanese mobile in national form", {{u"080-1234-5678", kHintLandline}}, {kHintMobile}},
      {"a mainland mobile read as a telephone", {{u"13912345678", kHintLandline}}, {kHintMobile}},
      {"a mainland fixed line stays", {{u"0571-87654321", kHintLandline}}, {kHintLandline}},
      {"a mainland mobile after +86", {{u"+86 139 1234 5678", kHintLandline}}, {kHintMobile}},
      {"a North American number after +1 stays", {{u"+1415-555-0100", kHintLandline}}, {kHintLandline}},
      {"other fields are left alone",
       {{u"+81 90 1234 5678", kHintUndecided}, {u"+81 90 1234 5678", kHintMobile}},
       {kHintUndecided, kHintMobile}},
  };
  for (const Case& c : kCases) EXPECT_EQ(CodesAfterRule(c.slots, TypeInternationalMobiles), c.codes) << c.what;
  // Nothing is expected here beyond returning: a null context must be tolerated.
  TypeInternationalMobiles(nullptr);
}

bool HoldsVietnamese(const std::u16string& text) { return HoldsBy(HoldsVietnameseMobileNumber, text); }

// Ten digits are needed once separators and brackets are passed over: "(0903) 111-222" counts 4 +
// 3 + 3, while "0236.123.4567" counts eleven.
TEST(HoldsVietnameseMobileNumber, TenDigitsOpening09) {
  struct Case {
    const char* what;
    std::u16string text;
    bool mobile;
  };
  const Case kCases[] = {
      {"stops", u"0912.345.678", true},
      {"hyphens", u"0987-654-321", true},
      {"the prefix in brackets", u"(0903) 111-222", true},
      {"run together", u"0912345678", true},
      {"a fixed line (eleven digits, 02)", u"0236.123.4567", false},
      {"a digit short", u"0912.345.67", false},
      {"a digit over", u"0912.345.6789", false},
      {"08 is another opening", u"0812.345.678", false},
      {"the international form is told elsewhere", u"+84 912 345 678", false},
      {"a letter inside", u"0912.345.67B", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(HoldsVietnamese(c.text), c.mobile) << c.what;
  EXPECT_FALSE(HoldsVietnameseMobileNumber(nullptr, 10));
}

TEST(TypeVietnameseMobiles, OnACardWithVietnameseNumbersTheNationalMobileIsTyped) {
  struct Case {
    const char* what;
    std::vector<NumberSlot> slots;
    std::vector<int> codes;
  };
  // The last row runs this rule alone: 13912345678 stays a telephone here, although
  // TypeInternationalMobiles would make it a mobile.
  const Case kCases[] = {
      {"unlabelled after a fixed line in national form",
       {{u"02361234567", kHintLandline}, {u"02361237654", kHintFax}, {u"0912345678", kHintLandline}},
       {kHintLandline, kHintFax, kHintMobile}},
      {"after a fixed line in international form",
       {{u"+84 28 1234 5678", kHintLandline}, {u" 0987654321", kHintLandline}},
       {kHintLandline, kHintMobile}},
      {"taken for the fax without a label",
       {{u"02412345678", kHintLandline}, {u"0903111222", kHintFax}},
       {kHintLandline, kHintMobile}},
      {"read after a fax label: kept",
       {{u"02412345678", kHintLandline}, {u"0903111222", kHintFax, {}, kHintFax}},
       {kHintLandline, kHintFax}},
      {"no Vietnamese number on the card: a Japanese fixed line of a 09 area code stays",
       {{u"092-123-4567", kHintLandline}, {u"092-123-7654", kHintFax}},
       {kHintLandline, kHintFax}},
      {"Japanese numbers only",
       {{u"+81 92 123 4567", kHintLandline}, {u"0921234567", kHintLandline}},
       {kHintLandline, kHintLandline}},
      {"a mainland mobile is no Vietnamese one",
       {{u"02112345678", kHintLandline}, {u"13912345678", kHintLandline}},
       {kHintLandline, kHintLandline}},
  };
  for (const Case& c : kCases) EXPECT_EQ(CodesAfterRule(c.slots, TypeVietnameseMobiles), c.codes) << c.what;
  TypeVietnameseMobiles(nullptr);
}

}  // namespace
}  // namespace engine
