// The kit's date texts, lookups, text tests, account rules, digests and
// colours.
#include <gtest/gtest.h>

#include "kit/kit_account_checks.h"
#include "kit/kit_dates.h"
#include "kit/kit_identifiers.h"
#include "kit/kit_text_checks.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace gf = kit::globalFunction;

// Runs the kit's text helpers over small tables of inputs and expected answers. Each test runs
// with Shanghai as the default zone, so an instant maps to the same day on any machine, and starts
// in English; tests that need Chinese call SetLanguages, which also drops the kit singletons so
// that the new language is seen. The helpers report failure in different ways, as an empty
// optional, 0, INT64_MAX or false, and the tables fix which one applies where.
class KitHelpersTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so a missing zone gives one clear
    // error instead of many wrong dates.
    ASSERT_TRUE(platform::SetDefaultTimeZone("Asia/Shanghai"));
  }
  void TearDown() override {
    platform::SetDefaultTimeZone("");
    KitTest::TearDown();
  }
  // 7 March 2014, 15:30 in Shanghai.
  static constexpr double kMarch7 = 1394177400;
  // 15.5 hours, or 55800 seconds, before kMarch7. It is midnight in Shanghai, which is 16:00 UTC
  // on 6 March.
  static constexpr double kMarch7Midnight = 1394121600;
};

TEST_F(KitHelpersTest, DateTextsInTheTwoForms) {
  EXPECT_EQ(gf::convertDate2ChineseDateString(kMarch7), "2014年3月7日");
  EXPECT_EQ(gf::convertDate2LocalizedString(kMarch7), "2014/3/7");
  EXPECT_FALSE(gf::convertDate2ChineseDateString(std::nullopt).has_value());
  EXPECT_FALSE(gf::convertDate2LocalizedString(std::nullopt).has_value());
  EXPECT_EQ(gf::convertUTC2ENString(1394177400), "2014/3/7");
  EXPECT_EQ(gf::convertUTC2ChineseDateString(1394177400), "2014年3月7日");
  // The device's zone decides the day: 20:00 UTC on the 6th is the 7th here.
  EXPECT_EQ(gf::convertUTC2ENString(1394136000), "2014/3/7");

  // The text has no time of day, so parsing gives local midnight, not the 15:30 instant the text
  // was made from. Months and days may have a leading zero or not.
  EXPECT_EQ(gf::convertChineseDateString2Date("2014年3月7日"), kMarch7Midnight);
  EXPECT_EQ(gf::convertChineseDateString2Date("2014年03月07日"), kMarch7Midnight);
  EXPECT_EQ(gf::convertChineseDataString2UTC("2014年3月7日"), kMarch7Midnight);
  EXPECT_EQ(gf::getENDateString("2014年3月7日"), "2014/3/7");
  // A wrong form, month 13 and plain words all fail. The UTC variant returns a bare number and so
  // reports failure as 0, where the other two return an empty optional.
  for (const char* bad : {"", "2014/3/7", "2014年13月7日", "昨天"}) {
    EXPECT_FALSE(gf::convertChineseDateString2Date(bad).has_value()) << bad;
    EXPECT_EQ(gf::convertChineseDataString2UTC(bad), 0) << bad;
    EXPECT_FALSE(gf::getENDateString(bad).has_value()) << bad;
  }
}

// True only if the first date is strictly later, so equal dates give false, and so does a text
// that cannot be read. The user's language decides which form is readable: in English the Chinese
// dates give false although the 8th is later than the 7th.
TEST_F(KitHelpersTest, DateComparisonInTheUsersForm) {
  struct Case {
    const char* a;
    const char* b;
    bool later;
  } const kPlain[] = {
      {"2014/3/7", "2014/2/28", true}, {"2014/3/7", "2014/3/7", false}, {"2014/3/7", "2015/1/1", false},
      {"2014/3/8", "2014/3/7", true},  {"2014/3/7", "yesterday", false}, {"2014年3月8日", "2014年3月7日", false},
  };
  for (const Case& c : kPlain) EXPECT_EQ(gf::compareDataString(c.a, c.b), c.later) << c.a << " vs " << c.b;
  // With Chinese preferred the roles swap: the Chinese form is compared and the slashed one gives
  // false.
  SetLanguages({"zh-Hans"});
  EXPECT_TRUE(gf::compareDataString("2014年3月8日", "2014年3月7日"));
  EXPECT_FALSE(gf::compareDataString("2014/3/8", "2014/3/7"));
}

TEST_F(KitHelpersTest, ListPositionsAndPrefixes) {
  const std::vector<std::string> list = {"a", "b", "b"};
  // The first of several equal entries counts. A missing entry gives 0 here, the same answer as a
  // match in first place; the variant without a default gives INT64_MAX instead.
  EXPECT_EQ(gf::getStringPosition("b", list), 1);
  EXPECT_EQ(gf::getStringPosition("z", list), 0);
  EXPECT_EQ(gf::getStringPositionWithoutDefaultValue("b", list), 1);
  EXPECT_EQ(gf::getStringPositionWithoutDefaultValue("z", list), INT64_MAX);
  EXPECT_EQ(gf::getStringPositionWithoutDefaultValue("a", {}), INT64_MAX);
  // The match ignores case and must begin at the start of the name, so "Li Wang" is not found by
  // "wang". An empty search text matches.
  EXPECT_TRUE(gf::searchResult("Wang Wei", "wang"));
  EXPECT_TRUE(gf::searchResult("Wang", ""));
  EXPECT_FALSE(gf::searchResult("Wa", "wang"));
  EXPECT_FALSE(gf::searchResult("Li Wang", "wang"));
  EXPECT_FALSE(gf::getSectionName("王").has_value());
  EXPECT_FALSE(gf::getChineseSurName("王伟").has_value());
  EXPECT_EQ(gf::getChangedHostName("gmail"), "google");
  EXPECT_EQ(gf::getChangedHostName("163"), "163");
}

// Despite its name, isInteger accepts fractions, exponents, signs and spaces at either end. The
// whole text must be used up, so "12a" and "1.2.3" fail, and "nan" is refused as well.
TEST_F(KitHelpersTest, NumbersAndLengths) {
  struct Case {
    const char* text;
    bool number;
  } const kCases[] = {{"12", true},  {"1.5", true}, {" 3", true},  {"-2e3", true}, {"3 ", true},
                      {"12a", false}, {"", false},  {".", false},  {"1.2.3", false}, {"nan", false}};
  for (const Case& c : kCases) EXPECT_EQ(gf::isInteger(c.text), c.number) << '"' << c.text << '"';
  // The length must equal the sum of the two numbers: 11 digits against 1 + 10. A missing text
  // fails even against 0 + 0.
  EXPECT_TRUE(gf::isStringLengthEqual("13800138000", 1, 10));
  EXPECT_TRUE(gf::isStringLengthEqual("王伟", 1, 1));  // characters, not bytes
  EXPECT_FALSE(gf::isStringLengthEqual("1380", 1, 10));
  EXPECT_FALSE(gf::isStringLengthEqual(std::nullopt, 0, 0));
}

// Hyphens are dropped, then a known prefix, and what remains must be 11 characters beginning with
// 1. "1795111380013800" has 16 characters; without the leading 17951 it is 11380013800, which
// passes. Fourteen hyphens leave nothing and fail.
TEST_F(KitHelpersTest, MobileNumbers) {
  struct Case {
    const char* text;
    bool mobile;
  } const kCases[] = {
      {"13800138000", true},       {"138-0013-8000", true},     {"1-3-8-0-0-1-3-8-0-0-0", true},
      {"+8613800138000", true},    {"8613800138000", true},     {"1795111380013800", true},
      {"1259311380013800", true},  {"1380013800", false},       {"23800138000", false},
      {"138001380001", false},     {"+86138001380001", false},  {"", false},
      {"--------------", false},   {"1abcdefghij", true},  // only the length is tested after the prefix
  };
  for (const Case& c : kCases) EXPECT_EQ(gf::isMobile(std::string(c.text)), c.mobile) << c.text;
  EXPECT_FALSE(gf::isMobile(std::nullopt));
}

// Gives the text between the @ and the next dot. A dot right after the @ gives an empty but
// present word, while a missing @ or no dot after it gives no value.
TEST_F(KitHelpersTest, MailHostWord) {
  EXPECT_EQ(gf::getMailWeb("wang@example.com"), "example");
  EXPECT_EQ(gf::getMailWeb("wang@mail.example.com"), "mail");
  EXPECT_EQ(gf::getMailWeb("wang@.com"), "");
  EXPECT_FALSE(gf::getMailWeb("wang.example.com").has_value());
  EXPECT_FALSE(gf::getMailWeb("wang@example").has_value());
  EXPECT_FALSE(gf::getMailWeb("").has_value());
}

TEST_F(KitHelpersTest, Sha1DigestsEveryUtf8Byte) {
  EXPECT_EQ(gf::getSha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // "王伟" is six UTF-8 bytes, E7 8E 8B E4 BC 9F.
  EXPECT_EQ(gf::getSha1("王伟"), gf::getSha1("\xE7\x8E\x8B\xE4\xBC\x9F"));
  // E7 8E is what would be hashed if the length were counted in characters, two, instead of bytes,
  // six.
  EXPECT_NE(gf::getSha1("王伟"), gf::getSha1("\xE7\x8E"));
  EXPECT_EQ(gf::getSha1("王伟")->size(), 40u);
  // SHA-1 is defined for empty input, but the helper gives no digest for an empty text.
  EXPECT_FALSE(gf::getSha1("").has_value());
}

TEST_F(KitHelpersTest, NewIdentifiersAreLowerCaseAndDiffer) {
  const std::string a = gf::getUUID();
  ASSERT_EQ(a.size(), 36u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef-"), std::string::npos) << a;
  EXPECT_EQ(a[8], '-');
  EXPECT_NE(gf::getUUID(), a);
}

// The packed value holds red, green, blue and alpha from the highest byte down. In 0xFF000080 red
// is 255 / 255 = 1 and alpha 0x80 is 128 / 255.
TEST_F(KitHelpersTest, ColoursFromPackedValues) {
  EXPECT_EQ(gf::colorWithHex(0xFF000080), (platform::Color{1, 0, 0, 128 / 255.0}));
  EXPECT_EQ(gf::colorWithHex(0x00FF00FF), (platform::Color{0, 1, 0, 1}));
  EXPECT_EQ(gf::colorWithHexRed(0x33, 0x66, 0x99, 0xFF), gf::colorWithHex(0x336699FF));
}

TEST_F(KitHelpersTest, AccountRulesNameTheFirstFailure) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::string> account;
    std::optional<std::string> password;
  } const kCases[] = {
      {std::nullopt, "Email is empty", "Password is empty"},
      {"", "Email is empty", "Password is empty"},
      {"abc", "Email format error", "password at least six chars"},
      {"abcdef", "Email format error", std::nullopt},
      {"abcdefghijklmnop", "Email format error", "wrong password char"},
      {"abcdefgh!", "Email format error", std::nullopt},
      {"wang@example.com", std::nullopt, std::nullopt},
      {"mail me: wang@example.com", std::nullopt, std::nullopt},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(kit::AccountProblem(c.text), c.account) << c.text.value_or("(nil)");
    EXPECT_EQ(kit::PasswordProblem(c.text), c.password) << c.text.value_or("(nil)");
  }
  // The old password is checked before the new one, and the two are compared only when both pass
  // on their own.
  EXPECT_EQ(kit::PasswordChangeProblem("abc", "abcdefg"), "password at least six chars");
  EXPECT_EQ(kit::PasswordChangeProblem("abcdefg", ""), "Password is empty");
  EXPECT_EQ(kit::PasswordChangeProblem("abcdefg", "abcdefg"), "The changed password can't be the same as old");
  EXPECT_EQ(kit::PasswordChangeProblem("abcdefg", "abcdefgh"), std::nullopt);
  EXPECT_FALSE(gf::checkMailAccount("wang@example"));
  EXPECT_TRUE(gf::checkMailAccount("a.b+c@mail.example.cn"));
}

// The flags are bits. 0 means done, and any bit set gives the failure line, to which others may
// add a line. 6 is 2 + 4 and still gives the server line only once; 96 is 32 + 64 and gives both
// image lines. Bit 1 adds no line of its own.
TEST_F(KitHelpersTest, SyncSummaryLines) {
  struct Case {
    int32_t flags;
    const char* text;
  } const kCases[] = {
      {0, "Synchronize Done"},
      {1, "Synchronize Failed"},
      {6, "Synchronize Failed\nfail to download server data"},
      {16, "Synchronize Failed\nfail to upload data"},
      {96, "Synchronize Failed\nImage Download Fail\nImage Upload Fail"},
      {127, "Synchronize Failed\nfail to download server data\nfail to upload data\nImage Download Fail\n"
            "Image Upload Fail"},
  };
  for (const Case& c : kCases) EXPECT_EQ(gf::getSyncResultString(c.flags), c.text) << c.flags;
  SetLanguages({"zh-Hans"});
  EXPECT_EQ(gf::getSyncResultString(2), "同步失败\n下载服务器数据失败");
}

}  // namespace
